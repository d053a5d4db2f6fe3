// The ten frames, played through real drags, taps and presses.
#include "counting_ii_fixture.hpp"

namespace minigames::testing {
namespace {

TEST_F(CountingIILesson, TenFramesPlaceholder) {}

}  // namespace
}  // namespace minigames::testing
