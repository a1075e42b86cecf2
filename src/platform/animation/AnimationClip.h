#pragma once
// A clip: key poses of a figure's bones over time, a root-motion curve and
// events at times. Loaded from JSON by resource path ("animation/clips/Punch");
// docs/animation.md has the format.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace pulp {

// How rotations between two keys are filled in.
enum class RotationInterpolation { Slerp, Linear };

// A named call into the model's event component at a time of the clip.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

struct RotationKey {
    float time = 0.0f;
    Vec3 euler{0.0f};  // degrees, on top of the bone's rest pose
    Quat rotation = kIdentityRotation;
    // The arc to the next key, worked out once at load as glm's slerp would
    // each time: sampling between two keys then costs two sines.
    Quat towardNext = kIdentityRotation;  // the next key's rotation, on this one's side of the sphere
    float arc = 0.0f;
    float sinArc = 0.0f;
    bool mixed = true;  // keys so close that they are mixed, not turned between
};

struct PositionKey {
    float time = 0.0f;
    Vec3 offset{0.0f};  // added to the bone's rest position
};

struct BoneTrack {
    std::string bone;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
};

// Height (y) and forward (z) displacement of the model since the clip's start.
struct RootMotionKey {
    float time = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class AnimationClip {
public:
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    RotationInterpolation interpolation = RotationInterpolation::Slerp;
    std::vector<BoneTrack> tracks;  // one per bone named in any key, in first-seen order
    std::vector<RootMotionKey> rootMotion;
    std::vector<AnimationEvent> events;  // in time order

    const BoneTrack* FindTrack(std::string_view bone) const;
    // False when the track has no key of that kind. `time` is in seconds.
    bool SampleRotation(const BoneTrack& track, float time, Quat& out) const;
    bool SamplePosition(const BoneTrack& track, float time, Vec3& out) const;
    // (y, z) of the root-motion curve; zero when the clip has none.
    Vec2 SampleRootMotion(float time) const;
    bool hasRootMotion() const { return !rootMotion.empty(); }

    // Mirroring across the model's sagittal plane (its x axis is left-right):
    // a left bone plays its right partner's keys and the other way round.
    static std::string MirrorBoneName(std::string_view bone);
    static Quat MirrorRotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
    static Vec3 MirrorPosition(const Vec3& p) { return Vec3(-p.x, p.y, p.z); }

    // A clip file is read from its text straight into the key lists: a clip
    // is mostly numbers, and a document of them cost several times the reading.
    static void LoadText(std::string_view text, AnimationClip& clip, LoadContext& ctx);
    static void LoadAsset(const Json& json, AnimationClip& clip, LoadContext& ctx);
};

// Fails at the first member of `json` not in `allowed` ("comment" is always allowed).
void CheckKeys(const Json& json, LoadContext& ctx, std::initializer_list<std::string_view> allowed);

}  // namespace pulp

PULP_ENUM_NAMES(pulp::RotationInterpolation, "slerp", "linear");
