// Registration of the parents' area component types (gate, reports, recent-days graph) with
// their data fields; called once at start-up after the engine's and the learners layer's types.
#pragma once

namespace learners {
void RegisterParentsTypes();
}
