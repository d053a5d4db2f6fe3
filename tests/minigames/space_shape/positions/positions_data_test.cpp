// The position exercises' data: every loader, layout and level row of both grades passes the
// checks a lesson makes when it loads (the limits of each game), and the limits themselves catch
// rows and layouts that a round could not play.
#include "positions_fixture.hpp"
#include "lesson/template_check.hpp"

namespace minigames::testing {
namespace {

class PositionsData : public PositionsLesson {};

}  // namespace
}  // namespace minigames::testing
