// What the robot child knows of the keypad_counting minigames.
#pragma once
#include "support/robot_child.hpp"
