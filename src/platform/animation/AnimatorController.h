#pragma once
// A controller asset: parameters, layers of states, the transitions between
// them and the callbacks on each state. Shared by every animator that uses it;
// the run-time values live in the Animator. docs/animation.md has the format.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/ContentError.h"
#include "platform/core/NameMap.h"
#include "platform/core/Resources.h"

namespace pulp {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::AnimatorParameterType, "float", "int", "bool", "trigger");
PULP_ENUM_NAMES(pulp::ConditionMode, "if", "ifNot", "greater", "less", "equals", "notEqual");

namespace pulp {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::string parameter;
    int parameterIndex = -1;
    ConditionMode mode = ConditionMode::If;
    float value = 0.0f;
};

struct AnimatorTransition {
    std::string to;
    int target = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;    // normalized time of the source state, loops counted
    bool canReenter = false;  // an any-state transition may restart the state it is in
    float fade = 0.0f;        // seconds of visual cross-fade; the state changes at once
    std::string jsonPath;
};

// A clip source: a clip, a placeholder slot that an override table fills, or
// both (the clip plays while the slot is empty).
struct AnimatorMotion {
    std::string slot;
    Asset<AnimationClip> clip;
    float threshold = 0.0f;  // position on the blend parameter
    std::string speedParameter;
    int speedParameterIndex = -1;
    std::string mirrorParameter;
    int mirrorParameterIndex = -1;
    std::string jsonPath;
};

struct StateCallbackSpec {
    std::string type;
    Json fields;  // the whole entry, "type" included
    std::string jsonPath;
};

struct AnimatorState {
    std::string name;
    // One motion, or the entries of a 1D blend in threshold order; empty: no clip.
    std::vector<AnimatorMotion> motions;
    std::string blendParameter;  // set for a blend
    int blendParameterIndex = -1;
    float speed = 1.0f;
    std::string speedParameter;
    int speedParameterIndex = -1;
    bool mirror = false;
    std::string mirrorParameter;
    int mirrorParameterIndex = -1;
    std::vector<AnimatorTransition> transitions;
    std::vector<StateCallbackSpec> callbacks;
    std::string jsonPath;

    bool isBlend() const { return !blendParameter.empty(); }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    bool hasMask = false;  // without a mask the layer reaches every bone
    std::vector<std::string> mask;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    std::string jsonPath;
};

class AnimatorController {
public:
    std::string file;  // resource path it was loaded from
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;  // -1 when unknown
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // Every placeholder slot name the states use, sorted.
    std::vector<std::string> Slots() const;
    // States that no transition leads to, the layer's default excepted: (layer, state).
    std::vector<std::pair<int, int>> UnreachableStates() const;

    // Resources entry point: the first problem found is thrown as ContentError.
    static void LoadAsset(const Json& json, AnimatorController& controller, LoadContext& ctx);
    // Reads all it can and returns every problem, each naming the file and JSON path.
    static std::vector<ContentError> Read(const Json& json, AnimatorController& controller, LoadContext& ctx);

private:
    friend class AnimatorControllerReader;
    NameMap<int> parameterIndex_;
};

}  // namespace pulp
