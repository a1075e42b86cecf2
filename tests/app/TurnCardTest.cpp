/*
 * Checks at which sizes a screen counts as portrait, and that the card TurnCard::LayOut returns
 * for upright screens keeps its parts on the screen, in order and centred across it.
 */
#include <gtest/gtest.h>

#include "app/TurnCard.h"

namespace pulp::test {
namespace {

TEST(TurnCardTest, OnlyAScreenTallerThanWideIsHeldUpright) {
    // Equal sides are not upright: 800x800 and 1x1 must give false while 800x801 gives true, so
    // the comparison is strict.
    const struct {
        int width, height;
        bool portrait;
    } cases[] = {{1280, 720, false}, {720, 1280, true}, {1080, 2340, true}, {800, 800, false}, {800, 801, true},
                 {1, 1, false}};
    for (const auto& c : cases) EXPECT_EQ(IsPortrait(c.width, c.height), c.portrait) << c.width << "x" << c.height;
}

// Edges may coincide, because all four comparisons are inclusive; sticking out on one side is
// enough to fail.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

TEST(TurnCardTest, ThePhoneAndTheWordsAreCentredLargeAndOnTheScreen) {
    // The 64x4000 sliver leaves just 64 pixels across, so a width taken from the height would soon
    // run off its sides.
    for (const auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{600, 700}, std::pair{64, 4000}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const TurnCard card = TurnCard::LayOut(w, h);
        const ScreenRect screen{Vec2(0.0f), Vec2(w, h)};
        EXPECT_TRUE(Inside(card.phone, screen));
        EXPECT_GT(card.phone.size().x, card.phone.size().y) << "a phone on its side";
        EXPECT_TRUE(Inside(card.glass, card.phone));
        EXPECT_TRUE(Inside(card.button, card.phone));
        EXPECT_FALSE(Inside(card.button, card.glass)) << "the button is beside the glass";
        EXPECT_NEAR(card.phone.center().x, w * 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(card.titleAt.x, w * 0.5f);
        EXPECT_FLOAT_EQ(card.lineAt.x, w * 0.5f);
        // Phone, then the title, then the line under it, none overlapping.
        EXPECT_LT(card.phone.max.y, card.titleAt.y - card.titleSize * 0.5f);
        // titleAt and lineAt are vertical centres and y grows downwards, so half of each text size
        // gives its top and bottom edges.
        EXPECT_LT(card.titleAt.y + card.titleSize * 0.5f, card.lineAt.y - card.lineSize * 0.5f);
        EXPECT_LT(card.lineAt.y + card.lineSize * 0.5f, static_cast<float>(h));
        EXPECT_GT(card.titleSize, card.lineSize);
        EXPECT_LE(card.widest, static_cast<float>(w));
    }
    // Large on a phone: the title is a tenth of its width.
    EXPECT_GE(TurnCard::LayOut(1080, 2340).titleSize, 100.0f);
}

}  // namespace
}  // namespace pulp::test
