#include "app/TurnCard.h"

#include <algorithm>

namespace pulp {

TurnCard TurnCard::LayOut(int width, int height) {
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    // Sized by the short side, so a very tall or a square screen keeps it all inside.
    const float unit = std::min(w, h * 0.75f);
    TurnCard card;
    const Vec2 centre(w * 0.5f, h * 0.5f);

    const Vec2 body(unit * 0.46f, unit * 0.24f);
    const Vec2 phoneCentre(centre.x, centre.y - unit * 0.26f);
    card.phone = {phoneCentre - body * 0.5f, phoneCentre + body * 0.5f};
    card.phoneCorner = body.y * 0.16f;
    // The glass leaves a wide bezel at the short ends, where the button sits.
    const float bezel = body.y * 0.09f, end = body.x * 0.12f;
    card.glass = {card.phone.min + Vec2(end, bezel), card.phone.max - Vec2(end, bezel)};
    const float dot = body.y * 0.16f;
    const Vec2 buttonCentre(card.phone.max.x - end * 0.5f, phoneCentre.y);
    card.button = {buttonCentre - Vec2(dot * 0.5f), buttonCentre + Vec2(dot * 0.5f)};

    card.titleSize = unit * 0.1f;
    card.titleAt = Vec2(centre.x, centre.y + unit * 0.08f);
    card.lineSize = unit * 0.05f;
    card.lineAt = Vec2(centre.x, card.titleAt.y + card.titleSize * 0.6f + card.lineSize * 1.4f);
    card.widest = w * 0.9f;
    return card;
}

}  // namespace pulp
