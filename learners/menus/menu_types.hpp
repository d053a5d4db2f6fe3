// Registration of the menu screens' component types (exercise selection, popups and tabs,
// profile creation, costume chooser, learner screens); called once at start-up.
#pragma once

namespace learners {
void RegisterMenuTypes();
}
