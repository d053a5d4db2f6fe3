// Change notifications of the profile store and its records (see engine/event.hpp for the
// rules: order kept, owners checked, failures logged, copies get no handlers).
#pragma once
#include "engine/event.hpp"

namespace learners {

template <class... Args>
using Event = engine::Event<Args...>;

}  // namespace learners
