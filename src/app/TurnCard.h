#pragma once
// What the window shows while a phone is held upright. The game is laid out
// for a screen on its side; upright it would be squashed, so it holds still
// behind a card asking the player to turn the phone.
#include <string>

#include "platform/ui/UILayout.h"

namespace pulp {

// Held upright: taller than wide. A square screen still plays.
inline bool IsPortrait(int width, int height) { return height > width; }

// The card on a screen of `width` x `height` pixels: a phone drawn on its side
// above two centred lines of text. Sizes follow the screen's width, so the
// words stay large on any phone.
struct TurnCard {
    static constexpr const char* kTitle = "Turn your phone";
    static constexpr const char* kLine = "Pulp Street plays sideways";
    ScreenRect phone;   // the phone's body, wider than tall
    ScreenRect glass;   // its screen, inside the body
    ScreenRect button;  // the home button on its short side
    float phoneCorner = 0.0f;
    Vec2 titleAt{0.0f};  // centre of the title line
    float titleSize = 0.0f;
    Vec2 lineAt{0.0f};
    float lineSize = 0.0f;
    float widest = 0.0f;  // a line of text may be this wide at most

    static TurnCard LayOut(int width, int height);
};

}  // namespace pulp
