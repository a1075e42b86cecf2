/*
 * Translates between the stored touch layout and the one the game uses, and turns a place in
 * layout units into a UI rectangle.
 */
#include "front_end/SavedTouchLayout.h"

#include <limits>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/ui/UI.h"

pulp::JoystickLayout ChosenArrangement() {
    return DataFunctions::GetIntData(Config::PP_DynmJoy) == 1 ? pulp::JoystickLayout::Floating
                                                               : pulp::JoystickLayout::Fixed;
}

pulp::TouchLayout SavedTouchLayout(pulp::JoystickLayout arrangement) {
    return pulp::TouchLayout::Load(arrangement, [](const std::string& key) -> std::optional<int> {
        // A key holding something else than an int reads as the sentinel: missing.
        constexpr int kMissing = std::numeric_limits<int>::min();
        // The smallest int doubles as the mark for missing, so that number itself can't be kept as
        // a layout value.
        const int v = DataFunctions::GetPlainIntData(key, kMissing);
        if (v == kMissing) return std::nullopt;
        return v;
    });
}

void SaveTouchLayout(const pulp::TouchLayout& layout) {
    DataFunctions::Batch batch;
    for (const auto& [key, value] : layout.Saved()) DataFunctions::SavePlainData(key, value);
}

void PlaceOnScreen(pulp::UIRect& rect, const pulp::TouchLayout::Place& place) {
    constexpr float kUnit = pulp::kUIReferenceSize.y;
    // A negative coordinate counts from the right or top edge. For example, at (-0.2, 0.3) with
    // size 0.1 anchors to the lower right corner, offset (-144, 216), 144 pixels square.
    rect.anchorMin = rect.anchorMax = pulp::Vec2(place.at.x < 0.0f ? 1.0f : 0.0f, place.at.y < 0.0f ? 1.0f : 0.0f);
    rect.pivot = pulp::Vec2(0.5f);
    rect.offset = place.at * kUnit;
    rect.size = pulp::Vec2(place.size * 2.0f * kUnit);
}
