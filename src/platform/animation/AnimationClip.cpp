#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace pulp {

void CheckKeys(const Json& json, LoadContext& ctx, std::initializer_list<std::string_view> allowed) {
    if (!json.is_object()) ctx.Fail("expected an object, got " + JsonTypeName(json));
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "comment" || std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        LoadContext::Step step(ctx, key);
        ctx.Fail("unknown key \"" + key + "\"");
    }
}

namespace {

template <class T>
bool ReadOptional(const Json& json, const char* key, T& out, LoadContext& ctx) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    LoadContext::Step step(ctx, key);
    Codec<T>::Read(*it, out, ctx);
    return true;
}

// Index of the last key at or before `time` and the fraction towards the next.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return {0, 0.0f};
    if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0.0f ? (time - keys[i].time) / span : 0.0f};
}

BoneTrack& TrackOf(AnimationClip& clip, const std::string& bone) {
    for (auto& t : clip.tracks)
        if (t.bone == bone) return t;
    clip.tracks.push_back(BoneTrack{bone, {}, {}});
    return clip.tracks.back();
}

void ReadKeys(const Json& keys, AnimationClip& clip, LoadContext& ctx) {
    if (!keys.is_array()) ctx.Fail("expected an array of key poses");
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        LoadContext::Step item(ctx, i);
        const Json& key = keys[i];
        CheckKeys(key, ctx, {"time", "rotations", "positions"});
        float time = 0.0f;
        if (!ReadOptional(key, "time", time, ctx)) ctx.Fail("a key pose needs a \"time\"");
        {
            LoadContext::Step step(ctx, "time");
            if (time < 0.0f || time > clip.length) ctx.Fail("time is outside the clip (0 to its length)");
            if (time < previous) ctx.Fail("key poses must be in time order");
        }
        previous = time;
        if (auto it = key.find("rotations"); it != key.end()) {
            LoadContext::Step step(ctx, "rotations");
            if (!it->is_object()) ctx.Fail("expected an object of bone name: [x, y, z] degrees");
            for (auto b = it->begin(); b != it->end(); ++b) {
                LoadContext::Step bone(ctx, b.key());
                RotationKey k;
                k.time = time;
                Codec<Vec3>::Read(*b, k.euler, ctx);
                k.rotation = QuatFromEuler(k.euler);
                TrackOf(clip, b.key()).rotations.push_back(k);
            }
        }
        if (auto it = key.find("positions"); it != key.end()) {
            LoadContext::Step step(ctx, "positions");
            if (!it->is_object()) ctx.Fail("expected an object of bone name: [x, y, z] offsets");
            for (auto b = it->begin(); b != it->end(); ++b) {
                LoadContext::Step bone(ctx, b.key());
                PositionKey k;
                k.time = time;
                Codec<Vec3>::Read(*b, k.offset, ctx);
                TrackOf(clip, b.key()).positions.push_back(k);
            }
        }
    }
}

void PrepareArcs(BoneTrack& track) {
    for (std::size_t i = 0; i + 1 < track.rotations.size(); ++i) {
        RotationKey& a = track.rotations[i];
        Quat z = track.rotations[i + 1].rotation;
        float cosTheta = glm::dot(a.rotation, z);
        if (cosTheta < 0.0f) {
            z = -z;
            cosTheta = -cosTheta;
        }
        a.towardNext = z;
        a.mixed = cosTheta > 1.0f - glm::epsilon<float>();
        if (!a.mixed) {
            a.arc = std::acos(cosTheta);
            a.sinArc = std::sin(a.arc);
        }
    }
}

// glm::slerp(a, next, f), bit for bit, from the arc worked out at load.
Quat Slerp(const RotationKey& a, float f) {
    const Quat& z = a.towardNext;
    if (a.mixed)
        return Quat(glm::mix(a.rotation.w, z.w, f), glm::mix(a.rotation.x, z.x, f), glm::mix(a.rotation.y, z.y, f),
                    glm::mix(a.rotation.z, z.z, f));
    return (std::sin((1.0f - f) * a.arc) * a.rotation + std::sin(f * a.arc) * z) / a.sinArc;
}

void ReadRootMotion(const Json& curve, AnimationClip& clip, LoadContext& ctx) {
    if (!curve.is_array()) ctx.Fail("expected an array of {\"time\", \"y\", \"z\"} points");
    for (std::size_t i = 0; i < curve.size(); ++i) {
        LoadContext::Step item(ctx, i);
        CheckKeys(curve[i], ctx, {"time", "y", "z"});
        RootMotionKey k;
        if (!ReadOptional(curve[i], "time", k.time, ctx)) ctx.Fail("a root-motion point needs a \"time\"");
        ReadOptional(curve[i], "y", k.y, ctx);
        ReadOptional(curve[i], "z", k.z, ctx);
        LoadContext::Step step(ctx, "time");
        if (k.time < 0.0f || k.time > clip.length) ctx.Fail("time is outside the clip (0 to its length)");
        if (!clip.rootMotion.empty() && k.time < clip.rootMotion.back().time) ctx.Fail("points must be in time order");
        clip.rootMotion.push_back(k);
    }
}

void ReadEvents(const Json& events, AnimationClip& clip, LoadContext& ctx) {
    if (!events.is_array()) ctx.Fail("expected an array of events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        LoadContext::Step item(ctx, i);
        CheckKeys(events[i], ctx, {"time", "function", "float", "int", "string"});
        AnimationEvent e;
        if (!ReadOptional(events[i], "time", e.time, ctx)) ctx.Fail("an event needs a \"time\"");
        if (!ReadOptional(events[i], "function", e.function, ctx) || e.function.empty())
            ctx.Fail("an event needs a \"function\" name");
        ReadOptional(events[i], "float", e.floatParameter, ctx);
        ReadOptional(events[i], "int", e.intParameter, ctx);
        ReadOptional(events[i], "string", e.stringParameter, ctx);
        LoadContext::Step step(ctx, "time");
        if (e.time < 0.0f || e.time > clip.length) ctx.Fail("time is outside the clip (0 to its length)");
        clip.events.push_back(std::move(e));
    }
    // Authors may list events in any order; they fire in time order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace

void AnimationClip::LoadAsset(const Json& json, AnimationClip& clip, LoadContext& ctx) {
    CheckKeys(json, ctx, {"length", "loop", "interpolation", "keys", "rootMotion", "events"});
    if (!ReadOptional(json, "length", clip.length, ctx)) ctx.Fail("a clip needs a \"length\" in seconds");
    if (!(clip.length > 0.0f)) {
        LoadContext::Step step(ctx, "length");
        ctx.Fail("the length must be above 0");
    }
    ReadOptional(json, "loop", clip.loop, ctx);
    ReadOptional(json, "interpolation", clip.interpolation, ctx);
    if (auto it = json.find("keys"); it != json.end()) {
        LoadContext::Step step(ctx, "keys");
        ReadKeys(*it, clip, ctx);
        for (BoneTrack& track : clip.tracks) PrepareArcs(track);
    }
    if (auto it = json.find("rootMotion"); it != json.end()) {
        LoadContext::Step step(ctx, "rootMotion");
        ReadRootMotion(*it, clip, ctx);
    }
    if (auto it = json.find("events"); it != json.end()) {
        LoadContext::Step step(ctx, "events");
        ReadEvents(*it, clip, ctx);
    }
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

bool AnimationClip::SampleRotation(const BoneTrack& track, float time, Quat& out) const {
    if (track.rotations.empty()) return false;
    const auto [i, f] = Locate(track.rotations, time);
    if (f <= 0.0f) {
        out = track.rotations[i].rotation;
        return true;
    }
    const RotationKey& a = track.rotations[i];
    const RotationKey& b = track.rotations[i + 1];
    if (interpolation == RotationInterpolation::Linear)
        out = QuatFromEuler(glm::mix(a.euler, b.euler, f));  // lets a key pair spin past 180 degrees
    else
        out = glm::normalize(Slerp(a, f));
    return true;
}

bool AnimationClip::SamplePosition(const BoneTrack& track, float time, Vec3& out) const {
    if (track.positions.empty()) return false;
    const auto [i, f] = Locate(track.positions, time);
    out = f <= 0.0f ? track.positions[i].offset : glm::mix(track.positions[i].offset, track.positions[i + 1].offset, f);
    return true;
}

Vec2 AnimationClip::SampleRootMotion(float time) const {
    if (rootMotion.empty()) return Vec2(0.0f);
    const auto [i, f] = Locate(rootMotion, time);
    const RootMotionKey& a = rootMotion[i];
    if (f <= 0.0f) return Vec2(a.y, a.z);
    const RootMotionKey& b = rootMotion[i + 1];
    return glm::mix(Vec2(a.y, a.z), Vec2(b.y, b.z), f);
}

std::string AnimationClip::MirrorBoneName(std::string_view bone) {
    std::string name(bone);
    if (name.size() > 1) {
        if (name.back() == 'L')
            name.back() = 'R';
        else if (name.back() == 'R')
            name.back() = 'L';
    }
    return name;
}

}  // namespace pulp
