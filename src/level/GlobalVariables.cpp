/*
 * Defines the two statics once, so every includer shares them.
 */
#include "level/GlobalVariables.h"

std::string GlobalVariables::_player;
int GlobalVariables::_level = 0;
