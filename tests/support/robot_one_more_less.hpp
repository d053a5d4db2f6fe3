#pragma once
#include "support/robot_child.hpp"
