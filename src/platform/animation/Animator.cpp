/*
 * Plays an AnimatorController on a figure's bones. Each Advance updates the layers in order: a
 * layer takes a pending state or a transition, moves its normalized time on, fires events, and
 * makes its pose; layer 0 can also move the object by root motion. WritePose then lays the layers
 * over one another and writes the bones in one go. Bind must first have laid out values, layers
 * and callbacks to match the controller. Since callbacks and events may call back in mid-step, a
 * new controller or figure is bound only after the step.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimationEventTarget.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp {
namespace {

// A frame that jumps over more passes of a looping clip than this fires the
// events of the last ones only; nothing in the game stalls that long.
constexpr long kMaxPassesPerStep = 64;
// Exit times are compared with a little slack, so that a clip that ends
// exactly on a frame does not hand over one frame late through rounding.
constexpr double kExitTimeSlack = 1e-6;

// Normalized time counts passes. At 2.25 a looping clip of 2 seconds is 0.5 seconds into its third
// pass, while one that does not loop is held at its end, 2 seconds.
double ClipTime(const AnimationClip& clip, double normalized) {
    const double n = clip.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
    return n * clip.length;
}

// Root-motion displacement from the start of the first pass to `normalized`.
Vec2 RootMotionUpTo(const AnimationClip& clip, double normalized) {
    // Whole passes each add the curve's end minus its start. With z rising evenly from 0 to 1.2,
    // 2.5 passes give 2.4 + 0.6 = 3.0. The curve's value at time 0 is not taken off, but it
    // cancels out because ApplyRootMotion subtracts two of these results.
    if (!clip.loop) return clip.SampleRootMotion(static_cast<float>(std::clamp(normalized, 0.0, 1.0) * clip.length));
    const double passes = std::floor(normalized);
    const Vec2 perPass = clip.SampleRootMotion(clip.length) - clip.SampleRootMotion(0.0f);
    return perPass * static_cast<float>(passes) +
           clip.SampleRootMotion(static_cast<float>((normalized - passes) * clip.length));
}

}  // namespace

PULP_REGISTER_COMPONENT(Animator);

void Animator::Pose::Resize(int n) {
    rotation.assign(n, kIdentityRotation);
    position.assign(n, Vec3(0.0f));
    hasRotation.assign(n, 0);
    hasPosition.assign(n, 0);
}

// Only the flags are reset. The rotations and positions keep their old values, so they may be read
// only where the flag is set.
void Animator::Pose::Clear() {
    std::fill(hasRotation.begin(), hasRotation.end(), 0);
    std::fill(hasPosition.begin(), hasPosition.end(), 0);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::VisitFields(FieldVisitor& v) {
    v("controller", controller_);
    v("speed", speed);
    v("applyRootMotion", applyRootMotion);
}

void Animator::OnCreate() {
    // The figure comes first: touched_ and the poses and masks made in Bind are sized by its
    // bones.
    figure_.Bind(object());
    touched_.assign(figure_.size(), 0);
    scene().System<AnimationSystem>().Add(this);
    Bind();
}

void Animator::OnDestroy() {
    if (auto* system = scene().FindSystem<AnimationSystem>()) system->Remove(this);
}

// ---- controller ----

void Animator::SetController(Asset<AnimatorController> controller) {
    // controller_ is the one asked for, bound_ the one that values_ and layers_ are laid out for.
    // During a step the two may differ.
    controller_ = std::move(controller);
    // A callback swapping the controller mid-step gets it after the step.
    if (!updating_) Bind();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> table) {
    overrides_ = std::move(table);
    // A table made for another controller brings that controller with it. One for the current
    // controller only changes which clips are found, so states and parameters run on; a null table
    // leaves the controller in place.
    if (overrides_ && overrides_->controller() && !(overrides_->controller() == controller_))
        SetController(overrides_->controller());
}

// Starts over: parameters return to their defaults and running states are dropped without their
// exit callbacks. bindings_ stays, because it depends on the figure and not on the controller.
void Animator::Bind() {
    bound_ = controller_;
    values_.clear();
    layers_.clear();
    callbacks_.clear();
    const int bones = figure_.size();
    final_.Resize(bones);
    scratchA_.Resize(bones);
    scratchB_.Resize(bones);
    // With no controller the lists stay empty, so layerCount() is 0.
    if (!bound_) return;
    const AnimatorController& c = *bound_;
    for (const auto& p : c.parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Only a Bool takes its default here; a trigger starts unset whatever its default says.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        values_.push_back(v);
    }
    layers_.resize(c.layers.size());
    callbacks_.resize(c.layers.size());
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayer& layer = c.layers[li];
        LayerRun& run = layers_[li];
        run.weight = layer.weight;
        run.pose.Resize(bones);
        run.fadeFrom.Resize(bones);
        // Without a mask run.mask stays empty, which the sampling code takes as all bones. With
        // one, names the figure lacks are passed over, so a mask that matches nothing leaves the
        // layer without effect.
        if (layer.hasMask) {
            run.mask.assign(bones, 0);
            for (const auto& name : layer.mask)
                if (const int b = figure_.Find(name); b >= 0) run.mask[b] = 1;
        }
        // Indexed by layer and state like the controller's own lists. A callback that fails to
        // build is logged and left out, and the rest keep their order.
        callbacks_[li].resize(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s)
            for (const auto& entry : layer.states[s].callbacks) {
                LoadContext ctx;
                ctx.resources = &engine().resources();
                ctx.file = c.file;
                ctx.path = entry.jsonPath;
                try {
                    callbacks_[li][s].push_back(StateCallbackRegistry::Create(entry.fields, ctx));
                } catch (const ContentError& e) {
                    // The controller loaded with it, so only a class removed since can get here.
                    Log::Error(e.what());
                }
            }
    }
}

void Animator::Rebind() {
    // The running step holds bone indices and references into layers_, so the rebuild waits for
    // Advance to finish.
    if (updating_) {
        rebindAfterUpdate_ = true;
        return;
    }
    figure_.Bind(object());
    touched_.assign(figure_.size(), 0);
    // These entries hold bone indices of the old figure.
    bindings_.clear();
    std::vector<Value> keep = values_;
    // Must be asked before Bind, which makes the two controllers equal. Parameter values are
    // carried over only if the controller is the same; states start over either way.
    const bool same = Bound();
    Bind();
    if (same && keep.size() == values_.size()) values_ = std::move(keep);
}

// ---- parameters ----

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // insert reports true only for a key not seen before. Parameter warnings use the bare name as
    // key, so a missing parameter that later turns up with the wrong type does not warn again.
    if (warned_.insert(key).second) Log::Warning("Animator on \"" + object().Path() + "\": " + message);
}

// The index found in the controller serves for values_ too, since Bind adds one value per
// parameter in the same order. allowTrigger lets GetBool read a trigger, while SetBool must have a
// real Bool. The pointer is good until the next Bind.
Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type, bool allowTrigger) const {
    if (!bound_) {
        WarnOnce(std::string(name), "no controller, so no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    const int index = bound_->FindParameter(name);
    if (index < 0) {
        WarnOnce(std::string(name), "no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    const AnimatorParameterType actual = bound_->parameters[index].type;
    if (actual != type && !(allowTrigger && actual == AnimatorParameterType::Trigger)) {
        WarnOnce(std::string(name), "parameter \"" + std::string(name) + "\" is a " +
                                        std::string(EnumToString(actual)) + ", not a " +
                                        std::string(EnumToString(type)));
        return nullptr;
    }
    return &values_[index];
}

// The trigger stays set until a transition that lists it is taken, ResetTrigger clears it or Bind
// starts over.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger)) v->b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Param(name, AnimatorParameterType::Bool)) v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Param(name, AnimatorParameterType::Bool, true);
    return v && v->b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Param(name, AnimatorParameterType::Float)) {
        v->f = value;
        // A later damped call then starts from rest instead of carrying on an old movement.
        v->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    Value* v = Param(name, AnimatorParameterType::Float);
    if (!v) return;
    // Without a damp time there is no spring, and the rate below would divide by zero.
    if (dampTime <= 0.0f) {
        v->f = target;
        v->velocity = 0.0f;
        return;
    }
    if (deltaTime <= 0.0f) return;
    // The exact step of a critically damped spring, so any frame time is stable.
    const float omega = 3.0f / dampTime;
    // From 0 towards 1 with a damp time of 0.3 and a step of 0.1, omega is 10, offset -1, k -10
    // and decay about 0.368, so the value becomes 1 - 2 * 0.368 = 0.264 and the velocity 3.68.
    // Starting from rest, about 80 percent of the way is covered after one damp time.
    const float offset = v->f - target;
    const float k = v->velocity + omega * offset;
    const float decay = std::exp(-omega * deltaTime);
    v->f = target + (offset + k * deltaTime) * decay;
    v->velocity = (v->velocity - omega * k * deltaTime) * decay;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Param(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Param(name, AnimatorParameterType::Int)) v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Param(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

bool Animator::HasParameter(std::string_view name) const { return bound_ && bound_->FindParameter(name) >= 0; }

// An index below 0 means that no parameter is set. The speed callers pass 1 for that case, which
// leaves their product unchanged.
float Animator::ParamFloat(int index, float otherwise) const { return index >= 0 ? values_[index].f : otherwise; }

bool Animator::ParamBool(int index) const { return index >= 0 && values_[index].b; }

// ---- layers and states ----

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

int Animator::GetLayerIndex(std::string_view name) const { return bound_ ? bound_->FindLayer(name) : -1; }

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        WarnOnce("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    // Layer 0 counts as full whatever weight was stored for it, as it does in WritePose.
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    // Before its first update a layer has no state, and InfoOf would index the state list with a
    // negative number.
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return {};
    return InfoOf(layer);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!bound_) {
        WarnOnce("play " + std::string(state), "no controller to play \"" + std::string(state) + "\" on");
        return;
    }
    int index = -1;
    // A negative layer means the first layer that has a state of this name.
    if (layer < 0) {
        for (int li = 0; li < layerCount() && index < 0; ++li)
            if ((index = bound_->FindState(li, state)) >= 0) layer = li;
    } else {
        index = bound_->FindState(layer, state);
    }
    if (index < 0) {
        WarnOnce("play " + std::string(state), "no state \"" + std::string(state) + "\" to play");
        return;
    }
    // Only a request: UpdateLayer enters the state on the layer's next update. Until then the
    // current state info is unchanged, and a second Play on the layer replaces the first.
    layers_[layer].pendingState = index;
    layers_[layer].pendingTime = std::max(0.0f, normalizedTime);
}

// Needs a layer that is in a state. The length is weighted: a quarter of a 2 second clip and three
// quarters of a 1 second clip make 1.25 seconds. Whether it loops is taken from the heaviest clip,
// the first one on a tie.
AnimatorStateInfo Animator::InfoOf(int layer) const {
    const LayerRun& run = layers_[layer];
    const AnimatorState& st = bound_->layers[layer].states[run.state];
    AnimatorStateInfo info;
    info.name = st.name;
    info.normalizedTime = run.time;
    info.speed = st.speed * ParamFloat(st.speedParameterIndex, 1.0f);
    Playing playing[2];
    const int n = Motions(st, playing);
    float heaviest = -1.0f;
    for (int k = 0; k < n; ++k) {
        if (!playing[k].clip) continue;
        info.length += playing[k].weight * playing[k].clip->length;
        if (playing[k].weight > heaviest) {
            heaviest = playing[k].weight;
            info.loop = playing[k].clip->loop;
        }
    }
    return info;
}

// Resolves a state to the one or two clips that play now, with weights that add up to 1, and
// returns how many entries of out it filled.
int Animator::Motions(const AnimatorState& st, Playing out[2]) const {
    if (st.motions.empty()) return 0;
    // Comparing two bools with != gives true if exactly one is set, so a mirror flag and a mirror
    // parameter that are both on cancel out. The motion's own parameter below flips the result
    // once more.
    const bool stateMirror = st.mirror != ParamBool(st.mirrorParameterIndex);
    auto make = [&](const AnimatorMotion& m, float weight) {
        Playing p;
        // The override table goes first; a slot it has no clip for falls back to the motion's own
        // clip.
        if (!m.slot.empty() && overrides_) p.clip = overrides_->Get(m.slot).shared();
        if (!p.clip) p.clip = m.clip.shared();
        p.weight = weight;
        p.speed = ParamFloat(m.speedParameterIndex, 1.0f);
        p.mirror = stateMirror != ParamBool(m.mirrorParameterIndex);
        return p;
    };
    const auto& m = st.motions;
    if (!st.isBlend() || m.size() == 1) {
        out[0] = make(m.front(), 1.0f);
        return 1;
    }
    const float x = ParamFloat(st.blendParameterIndex, 0.0f);
    if (x <= m.front().threshold) {
        out[0] = make(m.front(), 1.0f);
        return 1;
    }
    if (x >= m.back().threshold) {
        out[0] = make(m.back(), 1.0f);
        return 1;
    }
    // Finds the pair of thresholds around x, which must be in ascending order. With 0, 1 and 3 and
    // x = 2, i stops at 1 and f is (2 - 1) / 2 = 0.5, so the last two motions get half each.
    std::size_t i = 0;
    while (i + 2 < m.size() && x >= m[i + 1].threshold) ++i;
    const float span = m[i + 1].threshold - m[i].threshold;
    const float f = span > 0.0f ? (x - m[i].threshold) / span : 0.0f;
    out[0] = make(m[i], 1.0f - f);
    out[1] = make(m[i + 1], f);
    return 2;
}

// ---- the animation step ----

void Animator::Advance(float dt) {
    // Picks up a controller_ that has changed without a Bind before the step starts.
    if (!Bound()) Bind();
    if (!bound_) return;
    // Callbacks and events may swap the controller or the table; what this step
    // is working with stays alive until it ends.
    const auto keep = bound_.shared();  // the pointer alone: copying the asset copied its path
    const auto keepTable = overrides_;
    updating_ = true;
    // All layers are updated before anything is written, because WritePose needs every pose, and a
    // later layer's callback may still change an earlier layer's weight.
    for (int li = 0; li < layerCount(); ++li) UpdateLayer(li, dt * speed);
    WritePose();
    updating_ = false;
    // updating_ is already false here, or Rebind would only put itself off again. Rebind also
    // calls Bind, so it covers a controller swapped in the same step.
    if (rebindAfterUpdate_) {
        rebindAfterUpdate_ = false;
        Rebind();
    } else if (!Bound()) {
        Bind();
    }
}

void Animator::UpdateLayer(int li, float dt) {
    // This reference outlives the callbacks below because layers_ is not rebuilt while updating_
    // is set.
    LayerRun& run = layers_[li];
    const AnimatorLayer& layer = bound_->layers[li];
    if (run.pendingState >= 0) {
        // The request is cleared before SwitchState runs its callbacks, so a Play made from one of
        // them is kept for the next step.
        const int state = std::exchange(run.pendingState, -1);
        SwitchState(li, state, run.pendingTime, 0.0f);
    } else if (run.state < 0) {
        SwitchState(li, layer.defaultState, 0.0, 0.0f);
    }
    // At most one transition is taken per step, and it is tested even if a state was entered just
    // above.
    if (const AnimatorTransition* t = PickTransition(li)) {
        // Triggers are used up only by a transition that is taken. They are cleared before the
        // switch, so one set again by a callback survives, and layers further up no longer see the
        // cleared ones.
        for (const auto& c : t->conditions)
            if (c.parameterIndex >= 0 && bound_->parameters[c.parameterIndex].type == AnimatorParameterType::Trigger)
                values_[c.parameterIndex].b = false;
        SwitchState(li, t->target, 0.0, t->fade);
    }

    const AnimatorState& st = layer.states[run.state];
    Playing playing[2];
    const int n = Motions(st, playing);
    // The rate is in passes per second, shared by both clips so that a blend stays in phase. Equal
    // weights of a 1 second and a 2 second clip give 0.5 + 0.25 = 0.75.
    double rate = n == 0 ? 1.0 : 0.0;  // a state with no clip lasts a nominal second
    for (int k = 0; k < n; ++k)
        rate += playing[k].weight * playing[k].speed / (playing[k].clip ? playing[k].clip->length : 1.0f);
    rate *= st.speed * ParamFloat(st.speedParameterIndex, 1.0f);
    const double from = run.time;
    // Playing backwards stops at 0. There is no upper limit: the time goes on past 1, which is how
    // loops are counted and exit times after the first pass are met.
    const double to = std::max(0.0, from + rate * dt);
    run.time = to;
    // The fade follows the animator's speed but not the state's, and the absolute value lets it
    // run out under a negative speed too.
    if (run.fadeLeft > 0.0f) run.fadeLeft = std::max(0.0f, run.fadeLeft - std::fabs(dt));

    // A step that stands still or runs backwards fires no events and moves nothing.
    if (to > from) {
        // A blend fires the events of its heaviest clip only, so a walk cycle
        // does not step twice.
        int source = -1;
        for (int k = 0; k < n; ++k)
            if (playing[k].clip && (source < 0 || playing[k].weight > playing[source].weight)) source = k;
        // Layers above the base stay silent at weight 0. playing holds a share in the clip, so it
        // lives on even if a handler replaces the override table.
        if (source >= 0 && (li == 0 || run.weight > 0.0f)) FireEvents(*playing[source].clip, from, to);
        if (li == 0 && applyRootMotion) ApplyRootMotion(playing, n, from, to);
    }

    // Pose of this layer at its new time.
    PoseRecipe recipe;
    for (int k = 0; k < n; ++k) recipe.playing[k] = std::move(playing[k]);
    recipe.count = n;
    recipe.time = to;
    // The share of the new pose: with 0.05 left of a 0.2 second fade it is 0.75.
    if (run.fadeLeft > 0.0f && run.fade > 0.0f) recipe.fade = 1.0f - run.fadeLeft / run.fade;
    // A layer that shows nothing only notes what its pose would be made of. PayOwedPose makes it
    // if the weight comes back or a fade has to start from it.
    if (li > 0 && run.weight <= 0.0f) {
        run.owed = std::move(recipe);
        return;
    }
    // An older recipe must go, or WritePose would put its pose in place of the fresh one.
    run.owed.reset();
    MakePose(li, recipe);
}

// Has to run before fadeFrom is overwritten, because a recipe with a fade mixes from the pose
// stored there. SwitchState keeps to that order.
void Animator::PayOwedPose(int li) {
    LayerRun& run = layers_[li];
    if (!run.owed) return;
    const PoseRecipe recipe = std::move(*run.owed);
    run.owed.reset();
    MakePose(li, recipe);
}

void Animator::MakePose(int li, const PoseRecipe& recipe) {
    LayerRun& run = layers_[li];
    const int n = recipe.count;
    const Playing* playing = recipe.playing;
    const double to = recipe.time;
    run.pose.Clear();
    // An entry without a clip counts as absent, so a blend with one empty side plays the other
    // clip in full.
    const Playing* a = n > 0 && playing[0].clip ? &playing[0] : nullptr;
    const Playing* b = n > 1 && playing[1].clip ? &playing[1] : nullptr;
    if (a && b) {
        // The scratch poses are shared by all layers and mean something only within this call.
        scratchA_.Clear();
        scratchB_.Clear();
        SampleClip(a->clip, to, a->mirror, run.mask, scratchA_);
        SampleClip(b->clip, to, b->mirror, run.mask, scratchB_);
        // The share of the second clip: weights of 0.25 and 0.75 give 0.75.
        const float w = b->weight / (a->weight + b->weight);
        for (int bone = 0; bone < figure_.size(); ++bone) {
            const auto& rest = figure_.bone(bone);
            // A bone that only one clip moves is blended against its rest pose, so it eases in and
            // out with the weight.
            if (scratchA_.hasRotation[bone] || scratchB_.hasRotation[bone]) {
                const Quat qa = scratchA_.hasRotation[bone] ? scratchA_.rotation[bone] : rest.restRotation;
                const Quat qb = scratchB_.hasRotation[bone] ? scratchB_.rotation[bone] : rest.restRotation;
                run.pose.rotation[bone] = glm::normalize(Slerp(qa, qb, w));
                run.pose.hasRotation[bone] = 1;
            }
            if (scratchA_.hasPosition[bone] || scratchB_.hasPosition[bone]) {
                const Vec3 pa = scratchA_.hasPosition[bone] ? scratchA_.position[bone] : rest.restPosition;
                const Vec3 pb = scratchB_.hasPosition[bone] ? scratchB_.position[bone] : rest.restPosition;
                run.pose.position[bone] = glm::mix(pa, pb, w);
                run.pose.hasPosition[bone] = 1;
            }
        }
    } else if (a || b) {
        const Playing* only = a ? a : b;
        SampleClip(only->clip, to, only->mirror, run.mask, run.pose);
    }
    // The same rule as in the blend: a bone held by only one of the two poses fades from or to
    // rest. The mix replaces run.pose, so that a fade cut short can start from what was showing.
    if (recipe.fade) {
        const float t = *recipe.fade;
        for (int bone = 0; bone < figure_.size(); ++bone) {
            const auto& rest = figure_.bone(bone);
            if (run.pose.hasRotation[bone] || run.fadeFrom.hasRotation[bone]) {
                const Quat from = run.fadeFrom.hasRotation[bone] ? run.fadeFrom.rotation[bone] : rest.restRotation;
                const Quat target = run.pose.hasRotation[bone] ? run.pose.rotation[bone] : rest.restRotation;
                run.pose.rotation[bone] = glm::normalize(Slerp(from, target, t));
                run.pose.hasRotation[bone] = 1;
            }
            if (run.pose.hasPosition[bone] || run.fadeFrom.hasPosition[bone]) {
                const Vec3 from = run.fadeFrom.hasPosition[bone] ? run.fadeFrom.position[bone] : rest.restPosition;
                const Vec3 target = run.pose.hasPosition[bone] ? run.pose.position[bone] : rest.restPosition;
                run.pose.position[bone] = glm::mix(from, target, t);
                run.pose.hasPosition[bone] = 1;
            }
        }
    }
}

const AnimatorTransition* Animator::PickTransition(int li) const {
    const AnimatorLayer& layer = bound_->layers[li];
    const LayerRun& run = layers_[li];
    // Transitions from any state go before the state's own, and the first that passes wins, so
    // their order in the controller is their priority.
    for (const auto& t : layer.anyState) {
        // Without this a condition that stays true would restart the state on every step.
        if (t.target == run.state && !t.canReenter) continue;
        if (Passes(t, run)) return &t;
    }
    for (const auto& t : layer.states[run.state].transitions)
        if (Passes(t, run)) return &t;
    return nullptr;
}

bool Animator::Passes(const AnimatorTransition& t, const LayerRun& run) const {
    // Both times count passes and run.time does not wrap, so an exit time of 0.9 also holds
    // throughout the later passes of a loop.
    if (t.hasExitTime && run.time + kExitTimeSlack < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        // A condition without a parameter can never hold. A transition with no conditions at all
        // passes as soon as its exit time allows.
        if (c.parameterIndex < 0) return false;
        const Value& v = values_[c.parameterIndex];
        const bool isFloat = bound_->parameters[c.parameterIndex].type == AnimatorParameterType::Float;
        const float number = isFloat ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If: holds = v.b; break;
            case ConditionMode::IfNot: holds = !v.b; break;
            case ConditionMode::Greater: holds = number > c.value; break;
            case ConditionMode::Less: holds = number < c.value; break;
            // Equality compares whole numbers, with the condition's value rounded first: 1.6 is
            // tested as 2.
            case ConditionMode::Equals: holds = v.i == static_cast<int>(std::lround(c.value)); break;
            case ConditionMode::NotEqual: holds = v.i != static_cast<int>(std::lround(c.value)); break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::SwitchState(int li, int state, double time, float fade) {
    LayerRun& run = layers_[li];
    if (run.state >= 0) {
        // Taken before the state changes, so the exit callbacks see the state being left and how
        // far it got.
        const AnimatorStateInfo info = InfoOf(li);
        auto& exits = callbacks_[li][run.state];
        for (std::size_t i = 0; i < exits.size(); ++i) exits[i]->OnStateExit(*this, info, li);
    }
    if (fade > 0.0f && run.state >= 0) {
        // The pose of a layer at weight 0 may be out of date, and the copy below must hold what
        // the layer was really at. That pose already includes a fade in progress, so interrupting
        // one does not jump.
        PayOwedPose(li);
        run.fadeFrom = run.pose;
        run.fade = run.fadeLeft = fade;
    } else {
        // A cut must also end a fade still running, or the new state would be mixed with the old
        // snapshot.
        run.fadeLeft = 0.0f;
    }
    run.state = state;
    run.time = time;
    // The new state and time are in place before the enter callbacks run, so they can query the
    // animator and find the new state.
    const AnimatorStateInfo info = InfoOf(li);
    auto& enters = callbacks_[li][state];
    for (std::size_t i = 0; i < enters.size(); ++i) enters[i]->OnStateEnter(*this, info, li);
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    if (clip.events.empty()) return;
    auto fire = [&](const AnimationEvent& e) {
        AnimationEventArgs args;
        args.floatParameter = e.floatParameter;
        args.intParameter = e.intParameter;
        args.stringParameter = e.stringParameter;
        args.clip = &clip;
        args.time = e.time;
        // The call stands to the left of the || below, so later targets get the event even after
        // one has taken it.
        bool handled = false;
        const Object& o = object();
        // Index loop: a handler may add components to the model.
        for (std::size_t i = 0; i < o.components().size(); ++i)
            if (auto* target = dynamic_cast<AnimationEventTarget*>(o.components()[i].get()))
                handled = target->OnAnimationEvent(e.function, args) || handled;
        if (!handled) WarnOnce("event " + e.function, "no component takes the animation event \"" + e.function + "\"");
    };
    if (!clip.loop) {
        // One pass; an event on the last instant fires when the clip gets there.
        for (const auto& e : clip.events) {
            const double at = static_cast<double>(e.time) / clip.length;
            if ((from <= at && at < to) || (at >= 1.0 && from < 1.0 && to >= 1.0)) fire(e);
        }
        return;
    }
    // Every pass from the one before `from` (its end-of-clip events sit at the
    // next pass's start) to the one `to` is in; there is none before the first.
    const long last = static_cast<long>(std::floor(to));
    // With a step from 2.0 to 2.1 this starts at pass 1, whose event at the very end of the clip
    // sits at 2.0 and fires here.
    const long first = std::max({static_cast<long>(std::floor(from)) - 1, last - kMaxPassesPerStep, 0L});
    for (long pass = first; pass <= last; ++pass)
        for (const auto& e : clip.events) {
            const double at = static_cast<double>(pass) + static_cast<double>(e.time) / clip.length;
            // The start counts and the end does not, so an event at 0.5 is left out of a step from
            // 0.4 to 0.5 and fires in the one that begins at 0.5.
            if (from <= at && at < to) fire(e);
        }
}

void Animator::ApplyRootMotion(const Playing* playing, int count, double from, double to) {
    Vec2 delta(0.0f);
    for (int k = 0; k < count; ++k) {
        const AnimationClip* clip = playing[k].clip.get();
        if (!clip || !clip->hasRootMotion()) continue;
        // Both ends are measured from the start of the first pass, so a step over the loop's seam,
        // such as 0.9 to 1.1, goes on forwards instead of jumping back.
        delta += playing[k].weight * (RootMotionUpTo(*clip, to) - RootMotionUpTo(*clip, from));
    }
    if (delta == Vec2(0.0f)) return;
    // The curve's z is the model's forward, so a fighter facing -z moves to -z.
    Object& model = object();
    // delta.x is the height and delta.y the forward part, the pair SampleRootMotion returns.
    model.SetLocalPosition(model.localPosition() + model.localRotation() * Vec3(0.0f, delta.x, delta.y));
}

const Animator::Binding& Animator::BindingOf(const std::shared_ptr<AnimationClip>& clip) {
    auto it = bindings_.find(clip.get());
    if (it != bindings_.end()) return it->second;
    Binding b;
    // The map is keyed by address. Holding the clip here keeps it alive, so another clip cannot
    // turn up at the same address and get the wrong bones.
    b.clip = clip;
    for (const auto& track : clip->tracks) {
        // One entry per track, in track order; a value below 0 marks a bone the figure lacks, and
        // SampleClip skips it.
        b.plain.push_back(figure_.Find(track.bone));
        b.mirrored.push_back(figure_.Find(AnimationClip::MirrorBoneName(track.bone)));
    }
    return bindings_.emplace(clip.get(), std::move(b)).first->second;
}

// Bones outside the layer's mask are never read from its pose, so they are not sampled.
void Animator::SampleClip(const std::shared_ptr<AnimationClip>& asset, double normalized, bool mirror,
                          const std::vector<unsigned char>& mask, Pose& out) {
    const AnimationClip& clip = *asset;
    const Binding& binding = BindingOf(asset);
    const float t = static_cast<float>(ClipTime(clip, normalized));
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        // When mirrored, the track of "HandL" drives "HandR", and the sampled values are mirrored
        // to match.
        const int bone = mirror ? binding.mirrored[i] : binding.plain[i];
        if (bone < 0 || (!mask.empty() && !mask[bone])) continue;
        const Figure::Bone& rest = figure_.bone(bone);
        Quat q;
        if (clip.SampleRotation(clip.tracks[i], t, q)) {
            // Keys are relative to rest. With the rest rotation on the left, the key turns the
            // bone in its own rest frame.
            out.rotation[bone] = rest.restRotation * (mirror ? AnimationClip::MirrorRotation(q) : q);
            out.hasRotation[bone] = 1;
        }
        Vec3 p;
        if (clip.SamplePosition(clip.tracks[i], t, p)) {
            out.position[bone] = rest.restPosition + (mirror ? AnimationClip::MirrorPosition(p) : p);
            out.hasPosition[bone] = 1;
        }
    }
}

void Animator::WritePose() {
    final_.Clear();
    for (int li = 0; li < layerCount(); ++li) {
        const LayerRun& run = layers_[li];
        const float w = li == 0 ? 1.0f : run.weight;
        if (w <= 0.0f) continue;
        // A callback of a later layer may have given this one its weight back.
        PayOwedPose(li);
        for (int bone = 0; bone < figure_.size(); ++bone) {
            if (!run.mask.empty() && !run.mask[bone]) continue;
            const auto& rest = figure_.bone(bone);
            if (run.pose.hasRotation[bone]) {
                // Each layer goes on top of what the lower ones gave the bone, or on rest if they
                // gave nothing. At weight 0.5 the result is half way between the two, at 1 the
                // layer replaces it.
                const Quat base = final_.hasRotation[bone] ? final_.rotation[bone] : rest.restRotation;
                final_.rotation[bone] = w >= 1.0f ? run.pose.rotation[bone] : glm::normalize(Slerp(base, run.pose.rotation[bone], w));
                final_.hasRotation[bone] = 1;
            }
            if (run.pose.hasPosition[bone]) {
                const Vec3 base = final_.hasPosition[bone] ? final_.position[bone] : rest.restPosition;
                final_.position[bone] = glm::mix(base, run.pose.position[bone], w);
                final_.hasPosition[bone] = 1;
            }
        }
    }
    poseWrites_.clear();
    for (int bone = 0; bone < figure_.size(); ++bone) {
        if (final_.hasRotation[bone] || final_.hasPosition[bone]) touched_[bone] = 1;
        // A bone once posed goes back to rest when no clip holds it; others stay free for code.
        if (!touched_[bone]) continue;
        const Figure::Bone& b = figure_.bone(bone);
        // Position and rotation are written together, so a bone with rotation keys only is also
        // put back at its rest position.
        poseWrites_.push_back({b.object, final_.hasPosition[bone] ? final_.position[bone] : b.restPosition,
                               final_.hasRotation[bone] ? final_.rotation[bone] : b.restRotation});
    }
    Object::SetLocalPoses(poseWrites_);
}

}  // namespace pulp
