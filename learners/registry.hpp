// Registration of the learners layer's component types; called once at start-up.
#pragma once

namespace learners {
void RegisterLearnersTypes();
}
