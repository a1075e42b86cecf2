/*
 * Reads a clip's JSON text straight into its key lists and samples those lists at a given time.
 * LoadText runs a ClipReader over a streaming JsonReader; fast readers take plain values, and what
 * they turn away is parsed as a small document for the codecs. Once the members are in, times are
 * checked against the length, the arcs between rotation keys are worked out and events are sorted.
 * Sampling relies on that work: it finds the pair of keys around a time and goes between them, so
 * lists must be in time order and arcs prepared.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/JsonReader.h"
#include "platform/core/Resources.h"

namespace pulp {

void CheckKeys(const Json& json, LoadContext& ctx, std::initializer_list<std::string_view> allowed) {
    if (!json.is_object()) ctx.Fail("expected an object, got " + JsonTypeName(json));
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "comment" || std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        // The step puts the key on the context's path while Fail runs, so that the error points at
        // the member itself.
        LoadContext::Step step(ctx, key);
        ctx.Fail("unknown key \"" + key + "\"");
    }
}

namespace {

// Index of the last key at or before `time` and the fraction towards the next.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
    // The list must not be empty. Times before the first or after the last key hold that key with
    // fraction 0, and callers must then use key i alone: after the last one there is no i + 1.
    if (time <= keys.front().time) return {0, 0.0f};
    if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
    // upper_bound finds the first key strictly later than the time, so the one before it is at or
    // before. With keys at 0, 0.5 and 1 and a time of 0.6, next is index 2, i is 1 and the
    // fraction is 0.1 / 0.5 = 0.2.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0.0f ? (time - keys[i].time) / span : 0.0f};
}

// Needs the whole rotation list, since each key looks at its follower. The last key keeps its
// defaults; Locate gives it fraction 0, so its arc is not used.
void PrepareArcs(BoneTrack& track) {
    for (std::size_t i = 0; i + 1 < track.rotations.size(); ++i) {
        RotationKey& a = track.rotations[i];
        Quat z = track.rotations[i + 1].rotation;
        float cosTheta = glm::dot(a.rotation, z);
        // A quaternion and its negative are the same rotation, so a negative dot product means the
        // long way round. Flipping the sign takes the short one: a cosine of -0.6 is an arc of
        // about 127 degrees, 0.6 one of about 53.
        if (cosTheta < 0.0f) {
            z = -z;
            cosTheta = -cosTheta;
        }
        a.towardNext = z;
        // Near a cosine of 1 the sine of the arc goes to 0, and Slerp divides by it. Such pairs
        // are mixed component by component instead.
        a.mixed = cosTheta > 1.0f - glm::epsilon<float>();
        if (!a.mixed) {
            a.arc = Acos(cosTheta);
            a.sinArc = Sin(a.arc);
        }
    }
}

// Slerp(a, next, f), bit for bit, from the arc worked out at load.
Quat Slerp(const RotationKey& a, float f) {
    const Quat& z = a.towardNext;
    if (a.mixed)
        return Quat(glm::mix(a.rotation.w, z.w, f), glm::mix(a.rotation.x, z.x, f), glm::mix(a.rotation.y, z.y, f),
                    glm::mix(a.rotation.z, z.z, f));
    // At f = 0 the weights are 1 and 0, at f = 1 they are 0 and 1. Half way along a 60 degree arc
    // both are 0.5 / 0.866, about 0.577.
    return (Sin((1.0f - f) * a.arc) * a.rotation + Sin(f * a.arc) * z) / a.sinArc;
}

using Kind = JsonReader::Kind;

// The value that comes next, as a document of its own: for the few values the
// fast readers below turn away, so that they read, or fail, exactly as the
// codecs have them read.
Json Document(JsonReader& in, const LoadContext& ctx) { return Resources::ParseText(in.Skip(), ctx.file); }

// Takes the value from where the reader stands, so a fast reader that has already moved must
// rewind to the value's start first.
template <class T>
void ReadByCodec(JsonReader& in, T& out, LoadContext& ctx) {
    Codec<T>::Read(Document(in, ctx), out, ctx);
}

// A double beyond the float range has no defined conversion to float, so 1e39 is turned away here
// (the largest float is about 3.4e38). NaN fails the comparison too.
bool InFloatRange(double d) { return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()); }

void ReadValue(JsonReader& in, float& out, LoadContext& ctx) {
    const std::size_t mark = in.Mark();
    double d = 0.0;
    if (in.Number(d) && InFloatRange(d)) {
        out = static_cast<float>(d);
        return;
    }
    // Number may have succeeded with a value out of range, which leaves the reader past it; the
    // codec needs the value from its start.
    in.Rewind(mark);
    ReadByCodec(in, out, ctx);
}

void ReadValue(JsonReader& in, Vec3& out, LoadContext& ctx) {
    const std::size_t mark = in.Mark();
    double x = 0.0, y = 0.0, z = 0.0;
    // The chain stops at the first piece that does not fit: "[1, 2]" ends at the missing second
    // comma. Nothing is written to out until all three numbers are in and in range.
    if (in.Consume('[') && in.Number(x) && in.Consume(',') && in.Number(y) && in.Consume(',') && in.Number(z) &&
        in.Consume(']') && InFloatRange(x) && InFloatRange(y) && InFloatRange(z)) {
        out = Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        return;
    }
    in.Rewind(mark);
    ReadByCodec(in, out, ctx);
}

void ReadValue(JsonReader& in, bool& out, LoadContext& ctx) {
    // There is no rewind here, so this relies on Boolean leaving the reader in place when it turns
    // the value away.
    if (!in.Boolean(out)) ReadByCodec(in, out, ctx);
}

void ReadValue(JsonReader& in, std::string& out, LoadContext& ctx) {
    std::string_view text;
    if (in.String(text))
        out.assign(text);
    else
        ReadByCodec(in, out, ctx);
}

void ReadValue(JsonReader& in, RotationInterpolation& out, LoadContext& ctx) {
    const std::size_t mark = in.Mark();
    std::string_view name;
    if (in.String(name)) {
        if (const auto value = EnumFromString<RotationInterpolation>(name)) {
            out = *value;
            return;
        }
    }
    // A string that names no enumerator has been consumed by now, so the reader must go back
    // before the codec can take it.
    in.Rewind(mark);
    ReadByCodec(in, out, ctx);
}

// Turns a value that is not an object away as CheckKeys does.
void ExpectObject(JsonReader& in, LoadContext& ctx) {
    if (in.Peek() != Kind::Object) CheckKeys(Document(in, ctx), ctx, {});
}

// The place of `key` among the members an object may have, each given at
// most once: a second one would quietly replace the first, or add to it.
template <std::size_t N>
std::size_t MemberOf(std::string_view key, const std::array<std::string_view, N>& members, unsigned& seen,
                     const LoadContext& ctx) {
    // Bit i of seen stands for member i, so an object can have no more members than unsigned has
    // bits. "keys" is index 3 in kClipMembers: the first one sets bit 8, a second finds it set and
    // fails.
    for (std::size_t i = 0; i < N; ++i) {
        if (members[i] != key) continue;
        if (seen & (1u << i)) ctx.Fail("\"" + std::string(key) + "\" is given twice");
        seen |= 1u << i;
        return i;
    }
    ctx.Fail("unknown key \"" + std::string(key) + "\"");
}

bool Given(unsigned seen, std::size_t member) { return (seen & (1u << member)) != 0; }

// Each enum below must list its members in the order of the array above it: MemberOf returns an
// array index, and the switches read it as the enumerator. A new member goes in the same place in
// both.
constexpr std::array<std::string_view, 6> kClipMembers{"length", "loop", "interpolation", "keys", "rootMotion", "events"};
enum ClipMember { kLength, kLoop, kInterpolation, kKeys, kRootMotion, kEvents };
constexpr std::array<std::string_view, 3> kPoseMembers{"time", "rotations", "positions"};
enum PoseMember { kPoseTime, kRotations, kPositions };
constexpr std::array<std::string_view, 3> kPointMembers{"time", "y", "z"};
enum PointMember { kPointTime, kY, kZ };
constexpr std::array<std::string_view, 5> kEventMembers{"time", "function", "float", "int", "string"};
enum EventMember { kEventTime, kFunction, kFloat, kInt, kString };

// A clip on its way in. Members may come in any order, so times are checked
// against the length as soon as it is known and once more at the end.
struct ClipReader {
    ClipReader(JsonReader& in, AnimationClip& clip, LoadContext& ctx) : in(in), clip(clip), ctx(ctx) {}

    JsonReader& in;
    AnimationClip& clip;
    LoadContext& ctx;
    // Until this is set clip.length is only its default, and no time may be judged by it.
    bool hasLength = false;
    // Kept apart from the tracks because a pose may name no bones at all, and its time must still
    // be checked for order and against a length that comes later.
    std::vector<float> poseTimes;
    // The keys the pose being read has added: its time may come last.
    struct Added {
        std::size_t track;
        bool position;
    };
    // Also shows when a bone is named twice in one list of a pose; ReadKeys clears it before each
    // pose.
    std::vector<Added> added;

    // Lets every time through while the length is unknown; Read checks them again at the end. Both
    // ends belong to the clip: with a length of 2, the times 0 and 2 pass and 2.1 fails.
    void CheckTime(float time) const {
        if (hasLength && (time < 0.0f || time > clip.length)) ctx.Fail("time is outside the clip (0 to its length)");
    }

    // Gives an index, not a reference, because adding a track may move the others in memory.
    std::size_t TrackOf(std::string_view bone) {
        for (std::size_t i = 0; i < clip.tracks.size(); ++i)
            if (clip.tracks[i].bone == bone) return i;
        clip.tracks.push_back(BoneTrack{std::string(bone), {}, {}});
        return clip.tracks.size() - 1;
    }

    // An object of the given members, each at most once, comments passed
    // over: member(i) reads the value of the i-th. Returns which were given.
    template <std::size_t N, class F>
    unsigned ReadObject(const std::array<std::string_view, N>& members, F member) {
        ExpectObject(in, ctx);
        unsigned seen = 0;
        in.Members([&](std::string_view key) {
            // Comments are skipped before MemberOf sees them, so they may repeat and hold a value
            // of any kind.
            if (key == "comment") return static_cast<void>(in.Skip());
            LoadContext::Step step(ctx, key);
            // MemberOf runs before the value is read, so an unknown or repeated key fails without
            // touching the clip.
            member(MemberOf(key, members, seen, ctx));
        });
        return seen;
    }

    // An array, each item read by item() with its index on the path.
    template <class F>
    void ReadList(const char* notAnArray, F item) {
        if (in.Peek() != Kind::Array) ctx.Fail(notAnArray);
        in.Items([&](std::size_t i) {
            LoadContext::Step step(ctx, i);
            item();
        });
    }

    void Read() {
        ReadObject(kClipMembers, [&](std::size_t member) {
            switch (member) {
                case kLength:
                    ReadValue(in, clip.length, ctx);
                    // Written as a negation so that NaN would fail along with 0 and negative
                    // lengths.
                    if (!(clip.length > 0.0f)) ctx.Fail("the length must be above 0");
                    hasLength = true;
                    break;
                case kLoop: ReadValue(in, clip.loop, ctx); break;
                case kInterpolation: ReadValue(in, clip.interpolation, ctx); break;
                case kKeys: ReadKeys(); break;
                case kRootMotion: ReadRootMotion(); break;
                case kEvents: ReadEvents(); break;
            }
        });
        if (!hasLength) ctx.Fail("a clip needs a \"length\" in seconds");
        // Lists that came before "length" went unchecked while they were read; this pass catches
        // them, and does no harm to the rest.
        CheckTimes("keys", poseTimes, [](float t) { return t; });
        CheckTimes("rootMotion", clip.rootMotion, [](const RootMotionKey& k) { return k.time; });
        CheckTimes("events", clip.events, [](const AnimationEvent& e) { return e.time; });
        // Runs after all poses are in, since each one may still have added a key to a track.
        for (BoneTrack& track : clip.tracks) PrepareArcs(track);
        // Authors may list events in any order; they fire in time order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    template <class List, class TimeOf>
    void CheckTimes(std::string_view list, const List& items, TimeOf timeOf) {
        // Rebuilds the path the item had while it was read, such as rootMotion, 2, time, so that a
        // late failure names the same place as an early one.
        LoadContext::Step step(ctx, list);
        for (std::size_t i = 0; i < items.size(); ++i) {
            LoadContext::Step item(ctx, i);
            LoadContext::Step time(ctx, "time");
            CheckTime(timeOf(items[i]));
        }
    }

    void ReadKeys() {
        // ReadBones may add keys before the pose's time is known. They go in with time 0 and get
        // the real time once the pose object has been read.
        ReadList("expected an array of key poses", [&] {
            float time = 0.0f;
            added.clear();
            const unsigned seen = ReadObject(kPoseMembers, [&](std::size_t member) {
                switch (member) {
                    case kPoseTime: ReadValue(in, time, ctx); break;
                    case kRotations: ReadBones(false); break;
                    case kPositions: ReadBones(true); break;
                }
            });
            if (!Given(seen, kPoseTime)) ctx.Fail("a key pose needs a \"time\"");
            {
                LoadContext::Step step(ctx, "time");
                CheckTime(time);
                // The first pose is held against 0, which turns a negative time away even before
                // the length is known. Equal times pass: with poses at 0, 1, 1 and 2, Locate takes
                // the second of the pair at time 1, which makes a jump.
                if (time < (poseTimes.empty() ? 0.0f : poseTimes.back())) ctx.Fail("key poses must be in time order");
            }
            poseTimes.push_back(time);
            // A pose adds at most one key of each kind to a track, because ReadBones refuses
            // repeats, so back() is the key this pose added.
            for (const Added& a : added) {
                BoneTrack& track = clip.tracks[a.track];
                if (a.position)
                    track.positions.back().time = time;
                else
                    track.rotations.back().time = time;
            }
        });
    }

    void ReadBones(bool positions) {
        if (in.Peek() != Kind::Object)
            ctx.Fail(positions ? "expected an object of bone name: [x, y, z] offsets"
                               : "expected an object of bone name: [x, y, z] degrees");
        in.Members([&](std::string_view bone) {
            LoadContext::Step step(ctx, bone);
            const std::size_t track = TrackOf(bone);
            // The same bone may stand under both rotations and positions, but only once under
            // each; a second key would leave the first with time 0.
            for (const Added& a : added)
                if (a.track == track && a.position == positions) ctx.Fail("the bone is given twice in one key pose");
            added.push_back({track, positions});
            Vec3 value;
            ReadValue(in, value, ctx);
            if (positions) {
                clip.tracks[track].positions.push_back(PositionKey{0.0f, value});
            } else {
                // Both forms are kept: Linear sampling mixes the angles, while Slerp and the
                // prepared arcs use the quaternion.
                RotationKey k;
                k.euler = value;
                k.rotation = QuatFromEuler(value);
                clip.tracks[track].rotations.push_back(k);
            }
        });
    }

    void ReadRootMotion() {
        ReadList("expected an array of {\"time\", \"y\", \"z\"} points", [&] {
            RootMotionKey k;
            const unsigned seen = ReadObject(kPointMembers, [&](std::size_t member) {
                switch (member) {
                    case kPointTime: ReadValue(in, k.time, ctx); break;
                    case kY: ReadValue(in, k.y, ctx); break;
                    case kZ: ReadValue(in, k.z, ctx); break;
                }
            });
            // Only the time is required; a point without y or z has no displacement on that axis.
            if (!Given(seen, kPointTime)) ctx.Fail("a root-motion point needs a \"time\"");
            LoadContext::Step step(ctx, "time");
            CheckTime(k.time);
            if (!clip.rootMotion.empty() && k.time < clip.rootMotion.back().time) ctx.Fail("points must be in time order");
            clip.rootMotion.push_back(k);
        });
    }

    void ReadEvents() {
        // Order is not checked here, unlike for poses and points, because Read sorts events
        // afterwards. Those at equal times keep the order of the file.
        ReadList("expected an array of events", [&] {
            AnimationEvent e;
            const unsigned seen = ReadObject(kEventMembers, [&](std::size_t member) {
                switch (member) {
                    case kEventTime: ReadValue(in, e.time, ctx); break;
                    case kFunction: ReadValue(in, e.function, ctx); break;
                    case kFloat: ReadValue(in, e.floatParameter, ctx); break;
                    case kInt: ReadByCodec(in, e.intParameter, ctx); break;
                    case kString: ReadValue(in, e.stringParameter, ctx); break;
                }
            });
            if (!Given(seen, kEventTime)) ctx.Fail("an event needs a \"time\"");
            // A missing name and an empty one fail alike.
            if (e.function.empty()) ctx.Fail("an event needs a \"function\" name");
            LoadContext::Step step(ctx, "time");
            CheckTime(e.time);
            clip.events.push_back(std::move(e));
        });
    }
};

}  // namespace

// Members are written into the clip as they are read and lists are added to, so start from a fresh
// clip. After a failure it is left partly filled.
void AnimationClip::LoadText(std::string_view text, AnimationClip& clip, LoadContext& ctx) {
    JsonReader in(text, ctx.file);
    try {
        ClipReader(in, clip, ctx).Read();
        in.End();
    } catch (const ContentError&) {
        // A file that is not JSON at all says so first, in the words the
        // document parser has for it, whatever the reader met on its way.
        Resources::ParseText(text, ctx.file);
        // Reached only if the text does parse as JSON; the reader's own error then goes on to the
        // caller.
        throw;
    }
}

void AnimationClip::LoadAsset(const Json& json, AnimationClip& clip, LoadContext& ctx) {
    // An inline clip: written out and read like a file, so that there is one reader.
    LoadText(json.dump(-1, ' ', false, Json::error_handler_t::replace), clip, ctx);
}

// The pointer goes into the track list and is good only until that list changes.
const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

bool AnimationClip::SampleRotation(const BoneTrack& track, float time, Quat& out) const {
    if (track.rotations.empty()) return false;
    const auto [i, f] = Locate(track.rotations, time);
    // A fraction of 0 covers a time on or past the last key, so from here on i + 1 exists.
    if (f <= 0.0f) {
        out = track.rotations[i].rotation;
        return true;
    }
    const RotationKey& a = track.rotations[i];
    const RotationKey& b = track.rotations[i + 1];
    // Linear mixes the angles, so keys at 0 and 360 degrees make a full turn with 180 half way.
    // Slerp sees two equal rotations there and stays still.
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

// The result's x is the height and its y the forward displacement, as in the (y, z) pair of the
// curve.
Vec2 AnimationClip::SampleRootMotion(float time) const {
    if (rootMotion.empty()) return Vec2(0.0f);
    const auto [i, f] = Locate(rootMotion, time);
    const RootMotionKey& a = rootMotion[i];
    if (f <= 0.0f) return Vec2(a.y, a.z);
    const RootMotionKey& b = rootMotion[i + 1];
    return glm::mix(Vec2(a.y, a.z), Vec2(b.y, b.z), f);
}

// Swaps a capital L or R at the very end only: "HandL" becomes "HandR", while "Spine" is left
// alone. The size test keeps back() off an empty name and leaves a name of one letter unchanged.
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
