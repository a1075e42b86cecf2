#pragma once
// The animation controller of one model: plays a controller asset's states on
// the model's bones, keeps the parameter values, fires clip events into the
// model's event component and runs the states' callbacks.
//
// Each animation step (AnimationSystem, step 5 of the frame) does, layer by layer:
//   1. a Play() asked for since the last step, else the layer's first state;
//   2. the first transition whose conditions hold (any-state ones first), which
//      consumes its triggers: OnStateExit of the old state, then OnStateEnter;
//   3. time moves on by dt x speed x state speed x speed parameter(s);
//   4. the clip events passed over fire, in time order, once per pass;
//   5. root motion of layer 0 moves the model's local position (y, z);
// and then writes the blended pose of every layer onto the bones.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Object.h"  // brings Component.h in after Object is complete
#include "platform/animation/Figure.h"
#include "platform/core/Resources.h"
#include "platform/animation/StateCallback.h"

namespace pulp {

class AnimatorOverrideController;

class Animator : public Component {
    PULP_COMPONENT(Animator)
public:
    Animator();
    ~Animator() override;

    void VisitFields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    // ---- the controller and its override table ----
    const Asset<AnimatorController>& controller() const { return controller_; }
    // A new controller restarts every layer at its first state with default parameters.
    void SetController(Asset<AnimatorController> controller);
    const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return overrides_; }
    // Installs (or, with nullptr, removes) a table; one over another controller
    // brings that controller in.
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> table);

    // ---- parameters; an unknown name or a wrong type is a no-op with one warning per name ----
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // a trigger reads as whether it is set
    void SetFloat(std::string_view name, float value);
    // Moves the value towards `value` like a critically damped spring that
    // covers about 80% of the way in `dampTime` seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- layers and states ----
    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;  // -1 when unknown
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;  // layer 0 always counts as 1
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // Switches to the state at the next animation step, at that normalized time.
    // layer -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

    // Bones found again and every layer back at its first state (parameters kept).
    void Rebind();
    const Figure& figure() const { return figure_; }

    // One animation step; called by the AnimationSystem.
    void Advance(float dt);

    float speed = 1.0f;
    bool applyRootMotion = true;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of a damped float
    };
    struct Pose {
        std::vector<Quat> rotation;
        std::vector<Vec3> position;
        std::vector<unsigned char> hasRotation, hasPosition;
        void Resize(int n);
        void Clear();
    };
    struct Playing {  // one clip of a state with its share
        std::shared_ptr<AnimationClip> clip;  // without the asset's path: copied every step
        float weight = 0.0f;
        float speed = 1.0f;
        bool mirror = false;
    };
    // What a layer's pose is made of at one step: its clips, the time they are
    // at and how far a fade has gone.
    struct PoseRecipe {
        Playing playing[2];
        int count = 0;
        double time = 0.0;
        std::optional<float> fade;
    };
    struct LayerRun {
        int state = -1;
        double time = 0.0;  // normalized, loops counted
        float weight = 1.0f;
        int pendingState = -1;
        float pendingTime = 0.0f;
        float fade = 0.0f, fadeLeft = 0.0f;
        Pose pose, fadeFrom;
        std::vector<unsigned char> mask;  // per bone; empty: every bone
        // A layer at weight 0 shows nothing, so its pose is only worked out
        // when read (its weight given back, a fade from it).
        std::optional<PoseRecipe> owed;
    };
    struct Binding {  // bone index of each track of a clip, plain and mirrored
        std::shared_ptr<AnimationClip> clip;
        std::vector<int> plain, mirrored;
    };

    void Bind();
    bool Bound() const { return bound_ && bound_ == controller_; }
    Value* Param(std::string_view name, AnimatorParameterType type, bool allowTrigger = false) const;
    float ParamFloat(int index, float otherwise) const;
    bool ParamBool(int index) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    void UpdateLayer(int layer, float dt);
    void MakePose(int layer, const PoseRecipe& recipe);
    void PayOwedPose(int layer);
    const AnimatorTransition* PickTransition(int layer) const;
    bool Passes(const AnimatorTransition& t, const LayerRun& run) const;
    void SwitchState(int layer, int state, double time, float fade);
    int Motions(const AnimatorState& state, Playing out[2]) const;
    AnimatorStateInfo InfoOf(int layer) const;
    void FireEvents(const AnimationClip& clip, double from, double to);
    void ApplyRootMotion(const Playing* playing, int count, double from, double to);
    void SampleClip(const std::shared_ptr<AnimationClip>& clip, double normalizedTime, bool mirror,
                    const std::vector<unsigned char>& mask, Pose& out);
    const Binding& BindingOf(const std::shared_ptr<AnimationClip>& clip);
    void WritePose();

    Asset<AnimatorController> controller_;
    Asset<AnimatorController> bound_;  // what the run-time values below belong to
    std::shared_ptr<AnimatorOverrideController> overrides_;
    Figure figure_;
    mutable std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    // callbacks_[layer][state]
    std::vector<std::vector<std::vector<std::unique_ptr<StateCallback>>>> callbacks_;
    std::unordered_map<const AnimationClip*, Binding> bindings_;  // looked up for every clip sampled
    std::vector<unsigned char> touched_;  // bones this animator has ever posed
    Pose final_, scratchA_, scratchB_;
    std::vector<Object::PoseWrite> poseWrites_;
    bool updating_ = false;
    bool rebindAfterUpdate_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace pulp
