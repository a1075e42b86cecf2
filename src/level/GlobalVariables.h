#pragma once
// Hands the character menu's choice to the level scene.
#include <string>

struct GlobalVariables {
    // Resource path of the chosen fighter template; empty: the level uses its own default.
    static std::string _player;
    // Level number to play; 0 means not set and is played as level 1.
    static int _level;
};
