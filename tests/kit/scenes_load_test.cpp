// Smoke: every scene of the kit's build loads and runs its first seconds without an error.
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

class KitScenes : public KitFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KitScenes, LoadsAndRunsWithoutErrors) {
    StartKit(GetParam());
    eng_->RunSeconds(1.0, 1.0 / 30);
}

INSTANTIATE_TEST_SUITE_P(BuildList, KitScenes, ::testing::Range(0, 13));

}  // namespace
}  // namespace kit::testing
