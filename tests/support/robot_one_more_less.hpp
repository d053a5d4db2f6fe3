// What the robot child knows of the one_more_less minigames.
#pragma once
#include "support/robot_child.hpp"
