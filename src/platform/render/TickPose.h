#pragma once
// Where something was at the last two ticks, so a display faster than the
// tick (or one whose frames fall between ticks) draws it part of the way from
// one to the other instead of holding it still and then jumping.
#include <cstdint>

#include "platform/core/Math.h"

namespace pulp {

class TickPose {
public:
    void Capture(const Mat4& world, std::int64_t tick) {
        previous_ = current_;
        current_ = {world, tick};
    }
    // `alpha` of the way from the tick before `tick` to `tick`; `now` when the
    // pose was not captured at both (it is new, or was hidden a while).
    Mat4 At(std::int64_t tick, float alpha, const Mat4& now) const;

private:
    struct Entry {
        Mat4 world{1.0f};
        std::int64_t tick = -1;
    };
    Entry previous_, current_;
};

// Position and scale blended, rotation turned along the short arc; a mirror
// on one side only is not blended (it snaps to `b`).
Mat4 InterpolateTransform(const Mat4& a, const Mat4& b, float t);

}  // namespace pulp
