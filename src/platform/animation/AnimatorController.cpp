#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "platform/animation/StateCallback.h"

namespace pulp {

// Reads the controller while collecting problems: a bad state or transition is
// reported and skipped, so the developer view can list every problem at once.
class AnimatorControllerReader {
public:
    AnimatorControllerReader(AnimatorController& c, LoadContext& ctx, std::vector<ContentError>& issues)
        : c_(c), ctx_(ctx), issues_(issues) {}

    void Controller(const Json& json) {
        if (!Try([&] { CheckKeys(json, ctx_, {"parameters", "layers"}); })) return;
        if (auto it = json.find("parameters"); it != json.end()) {
            LoadContext::Step step(ctx_, "parameters");
            Try([&] { Parameters(*it); });
        }
        LoadContext::Step step(ctx_, "layers");
        auto it = json.find("layers");
        Try([&] {
            if (it == json.end() || !it->is_array() || it->empty())
                ctx_.Fail("a controller needs an array of at least one layer");
        });
        if (it == json.end() || !it->is_array()) return;
        for (std::size_t i = 0; i < it->size(); ++i) {
            LoadContext::Step item(ctx_, i);
            Layer((*it)[i]);
        }
    }

private:
    template <class F>
    bool Try(F&& f) {
        try {
            f();
            return true;
        } catch (const ContentError& e) {
            issues_.push_back(e);
            return false;
        }
    }

    template <class T>
    bool Optional(const Json& json, const char* key, T& out) {
        auto it = json.find(key);
        if (it == json.end()) return false;
        LoadContext::Step step(ctx_, key);
        Codec<T>::Read(*it, out, ctx_);
        return true;
    }

    void Parameters(const Json& list) {
        if (!list.is_array()) ctx_.Fail("expected an array of parameters");
        for (std::size_t i = 0; i < list.size(); ++i) {
            LoadContext::Step item(ctx_, i);
            Try([&] {
                const Json& p = list[i];
                CheckKeys(p, ctx_, {"name", "type", "default"});
                AnimatorParameter param;
                if (!Optional(p, "name", param.name) || param.name.empty()) ctx_.Fail("a parameter needs a \"name\"");
                if (!Optional(p, "type", param.type)) ctx_.Fail("a parameter needs a \"type\" (float, int, bool or trigger)");
                switch (param.type) {
                    case AnimatorParameterType::Float: Optional(p, "default", param.defaultFloat); break;
                    case AnimatorParameterType::Int: Optional(p, "default", param.defaultInt); break;
                    case AnimatorParameterType::Bool: Optional(p, "default", param.defaultBool); break;
                    case AnimatorParameterType::Trigger:
                        if (p.contains("default")) {
                            LoadContext::Step step(ctx_, "default");
                            ctx_.Fail("a trigger has no default: it starts reset");
                        }
                        break;
                }
                if (c_.FindParameter(param.name) >= 0) {
                    LoadContext::Step step(ctx_, "name");
                    ctx_.Fail("parameter \"" + param.name + "\" is listed twice");
                }
                c_.parameterIndex_.emplace(param.name, static_cast<int>(c_.parameters.size()));
                c_.parameters.push_back(std::move(param));
            });
        }
    }

    // A parameter reference of the expected types, or an error at `key`.
    int ParameterRef(const Json& json, const char* key, std::string& name,
                     std::initializer_list<AnimatorParameterType> types, const char* role) {
        if (!Optional(json, key, name)) return -1;
        LoadContext::Step step(ctx_, key);
        const int index = c_.FindParameter(name);
        if (index < 0) ctx_.Fail("unknown parameter \"" + name + "\"");
        const AnimatorParameterType type = c_.parameters[index].type;
        if (std::find(types.begin(), types.end(), type) == types.end())
            ctx_.Fail(std::string(role) + " parameter \"" + name + "\" is a " + std::string(EnumToString(type)));
        return index;
    }

    void Layer(const Json& json) {
        AnimatorLayer layer;
        layer.jsonPath = ctx_.path;
        if (!Try([&] {
                CheckKeys(json, ctx_, {"name", "weight", "mask", "defaultState", "states", "anyState"});
                if (!Optional(json, "name", layer.name) || layer.name.empty()) ctx_.Fail("a layer needs a \"name\"");
                Optional(json, "weight", layer.weight);
                layer.hasMask = Optional(json, "mask", layer.mask);
            }))
            return;
        auto states = json.find("states");
        {
            LoadContext::Step step(ctx_, "states");
            if (!Try([&] {
                    if (states == json.end() || !states->is_array() || states->empty())
                        ctx_.Fail("a layer needs an array of at least one state");
                }))
                return;
        }
        // Names first, so that transitions may point at states listed later.
        // A layer may hold thousands of states: names are looked up, not scanned.
        stateIndex_.clear();
        for (std::size_t i = 0; i < states->size(); ++i) {
            LoadContext::Step step(ctx_, "states");
            LoadContext::Step item(ctx_, i);
            AnimatorState state;
            state.jsonPath = ctx_.path;
            Try([&] {
                const Json& s = (*states)[i];
                if (!s.is_object()) ctx_.Fail("expected a state object");
                if (!Optional(s, "name", state.name) || state.name.empty()) ctx_.Fail("a state needs a \"name\"");
                // The first of two same-named states is the one transitions reach.
                if (!stateIndex_.emplace(state.name, static_cast<int>(layer.states.size())).second) {
                    LoadContext::Step name(ctx_, "name");
                    ctx_.Fail("state \"" + state.name + "\" is listed twice in this layer");
                }
            });
            layer.states.push_back(std::move(state));
        }
        std::string defaultName;
        Try([&] {
            if (Optional(json, "defaultState", defaultName)) {
                LoadContext::Step step(ctx_, "defaultState");
                const int index = StateIndex(layer, defaultName);
                if (index < 0) ctx_.Fail("unknown state \"" + defaultName + "\"");
                layer.defaultState = index;
            }
        });
        for (std::size_t i = 0; i < states->size(); ++i) {
            LoadContext::Step step(ctx_, "states");
            LoadContext::Step item(ctx_, i);
            State((*states)[i], layer, layer.states[i]);
        }
        if (auto any = json.find("anyState"); any != json.end()) {
            LoadContext::Step step(ctx_, "anyState");
            Transitions(*any, layer, layer.anyState, true);
        }
        c_.layers.push_back(std::move(layer));
    }

    // The state of the layer being read.
    int StateIndex(const AnimatorLayer&, const std::string& name) const {
        const auto it = stateIndex_.find(name);
        return it == stateIndex_.end() ? -1 : it->second;
    }

    void State(const Json& json, const AnimatorLayer& layer, AnimatorState& state) {
        if (!json.is_object()) return;  // reported with the names
        Try([&] {
            CheckKeys(json, ctx_, {"name", "clip", "slot", "blend", "speed", "speedParameter", "mirror",
                                   "mirrorParameter", "transitions", "callbacks"});
        });
        Try([&] {
            Optional(json, "speed", state.speed);
            Optional(json, "mirror", state.mirror);
        });
        Try([&] {
            state.speedParameterIndex =
                ParameterRef(json, "speedParameter", state.speedParameter, {AnimatorParameterType::Float}, "a speed");
        });
        Try([&] {
            state.mirrorParameterIndex =
                ParameterRef(json, "mirrorParameter", state.mirrorParameter, {AnimatorParameterType::Bool}, "a mirror");
        });
        if (auto blend = json.find("blend"); blend != json.end()) {
            LoadContext::Step step(ctx_, "blend");
            Try([&] {
                if (json.contains("clip") || json.contains("slot"))
                    ctx_.Fail("a state has either a \"blend\" or a \"clip\"/\"slot\", not both");
            });
            Blend(*blend, state);
        } else if (json.contains("clip") || json.contains("slot")) {
            AnimatorMotion motion;
            motion.jsonPath = ctx_.path;
            Motion(json, motion);
            state.motions.push_back(std::move(motion));
        }
        if (auto t = json.find("transitions"); t != json.end()) {
            LoadContext::Step step(ctx_, "transitions");
            Transitions(*t, layer, state.transitions, false);
        }
        if (auto cbs = json.find("callbacks"); cbs != json.end()) {
            LoadContext::Step step(ctx_, "callbacks");
            Callbacks(*cbs, state);
        }
    }

    // The clip and slot members of a state or a blend entry.
    void Motion(const Json& json, AnimatorMotion& motion) {
        Try([&] {
            if (Optional(json, "slot", motion.slot) && motion.slot.empty()) {
                LoadContext::Step step(ctx_, "slot");
                ctx_.Fail("a slot needs a name");
            }
        });
        // A missing clip file is reported where the state names it.
        Try([&] { Optional(json, "clip", motion.clip); });
    }

    void Blend(const Json& json, AnimatorState& state) {
        if (!Try([&] { CheckKeys(json, ctx_, {"parameter", "entries"}); })) return;
        Try([&] {
            state.blendParameterIndex =
                ParameterRef(json, "parameter", state.blendParameter, {AnimatorParameterType::Float}, "a blend");
            if (state.blendParameter.empty()) ctx_.Fail("a blend needs a float \"parameter\"");
        });
        if (state.blendParameter.empty()) state.blendParameter = "?";  // still a blend, for the report
        LoadContext::Step step(ctx_, "entries");
        auto entries = json.find("entries");
        if (!Try([&] {
                if (entries == json.end() || !entries->is_array() || entries->empty())
                    ctx_.Fail("a blend needs an array of at least one entry");
            }))
            return;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            LoadContext::Step item(ctx_, i);
            const Json& e = (*entries)[i];
            AnimatorMotion motion;
            motion.jsonPath = ctx_.path;
            if (!Try([&] {
                    CheckKeys(e, ctx_, {"threshold", "clip", "slot", "speedParameter", "mirrorParameter"});
                    Optional(e, "threshold", motion.threshold);
                    if (!e.contains("clip") && !e.contains("slot")) ctx_.Fail("a blend entry needs a \"clip\" or a \"slot\"");
                }))
                continue;
            Motion(e, motion);
            Try([&] {
                motion.speedParameterIndex = ParameterRef(e, "speedParameter", motion.speedParameter,
                                                          {AnimatorParameterType::Float}, "a speed");
            });
            Try([&] {
                motion.mirrorParameterIndex = ParameterRef(e, "mirrorParameter", motion.mirrorParameter,
                                                           {AnimatorParameterType::Bool}, "a mirror");
            });
            state.motions.push_back(std::move(motion));
        }
        std::stable_sort(state.motions.begin(), state.motions.end(),
                         [](const AnimatorMotion& a, const AnimatorMotion& b) { return a.threshold < b.threshold; });
    }

    void Transitions(const Json& list, const AnimatorLayer& layer, std::vector<AnimatorTransition>& out, bool anyState) {
        if (!Try([&] {
                if (!list.is_array()) ctx_.Fail("expected an array of transitions");
            }))
            return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            LoadContext::Step item(ctx_, i);
            AnimatorTransition t;
            t.jsonPath = ctx_.path;
            const bool good = Try([&] {
                const Json& j = list[i];
                if (anyState)
                    CheckKeys(j, ctx_, {"to", "conditions", "exitTime", "canReenter", "fade"});
                else
                    CheckKeys(j, ctx_, {"to", "conditions", "exitTime", "fade"});
                if (!Optional(j, "to", t.to)) ctx_.Fail("a transition needs a target state \"to\"");
                {
                    LoadContext::Step step(ctx_, "to");
                    t.target = StateIndex(layer, t.to);
                    if (t.target < 0) ctx_.Fail("unknown state \"" + t.to + "\"");
                }
                t.hasExitTime = Optional(j, "exitTime", t.exitTime);
                if (t.hasExitTime && t.exitTime < 0.0f) {
                    LoadContext::Step step(ctx_, "exitTime");
                    ctx_.Fail("the exit time must be 0 or more");
                }
                Optional(j, "canReenter", t.canReenter);
                Optional(j, "fade", t.fade);
            });
            if (list[i].is_object())
                if (auto c = list[i].find("conditions"); c != list[i].end()) {
                    LoadContext::Step step(ctx_, "conditions");
                    Conditions(*c, t.conditions);
                }
            // Kept with its good conditions only: the load fails anyway, and the
            // developer view still sees which state it leads to.
            if (good) out.push_back(std::move(t));
        }
    }

    void Conditions(const Json& list, std::vector<AnimatorCondition>& out) {
        if (!Try([&] {
                if (!list.is_array()) ctx_.Fail("expected an array of conditions");
            }))
            return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            LoadContext::Step item(ctx_, i);
            Try([&] {
                const Json& j = list[i];
                CheckKeys(j, ctx_, {"parameter", "mode", "value"});
                if (!j.contains("parameter")) ctx_.Fail("a condition needs a \"parameter\"");
                // Kept as read even when wrong, so the developer view shows it;
                // a condition on no parameter never holds.
                AnimatorCondition& c = out.emplace_back();
                const bool hasMode = Optional(j, "mode", c.mode);
                const bool hasValue = Optional(j, "value", c.value);
                c.parameterIndex = ParameterRef(j, "parameter", c.parameter,
                                                {AnimatorParameterType::Float, AnimatorParameterType::Int,
                                                 AnimatorParameterType::Bool, AnimatorParameterType::Trigger},
                                                "a");
                const AnimatorParameterType type = c_.parameters[c.parameterIndex].type;
                if (!hasMode && (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int)) {
                    ctx_.Fail("a condition on a number needs a \"mode\" (greater, less, equals or notEqual)");
                }
                LoadContext::Step step(ctx_, "mode");
                const bool fits = [&] {
                    switch (type) {
                        case AnimatorParameterType::Trigger: return c.mode == ConditionMode::If;
                        case AnimatorParameterType::Bool:
                            return c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                        case AnimatorParameterType::Float:
                            return c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
                        case AnimatorParameterType::Int:
                            return c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
                    }
                    return false;
                }();
                if (!fits)
                    ctx_.Fail("mode \"" + std::string(EnumToString(c.mode)) + "\" does not apply to the " +
                              std::string(EnumToString(type)) + " \"" + c.parameter + "\"");
                const bool needsValue = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
                if (needsValue && !hasValue) ctx_.Fail("mode \"" + std::string(EnumToString(c.mode)) + "\" needs a \"value\"");
            });
        }
    }

    void Callbacks(const Json& list, AnimatorState& state) {
        if (!Try([&] {
                if (!list.is_array()) ctx_.Fail("expected an array of state callbacks");
            }))
            return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            LoadContext::Step item(ctx_, i);
            Try([&] {
                // Made once here so that a bad class or field fails the load, not the game.
                StateCallbackRegistry::Create(list[i], ctx_);
                state.callbacks.push_back({list[i]["type"].get<std::string>(), list[i], ctx_.path});
            });
        }
    }

    AnimatorController& c_;
    std::unordered_map<std::string, int> stateIndex_;  // the names of the layer being read
    LoadContext& ctx_;
    std::vector<ContentError>& issues_;
};

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimatorController::Slots() const {
    std::set<std::string> slots;
    for (const auto& layer : layers)
        for (const auto& state : layer.states)
            for (const auto& motion : state.motions)
                if (!motion.slot.empty()) slots.insert(motion.slot);
    return {slots.begin(), slots.end()};
}

std::vector<std::pair<int, int>> AnimatorController::UnreachableStates() const {
    std::vector<std::pair<int, int>> out;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const AnimatorLayer& layer = layers[li];
        std::vector<bool> reached(layer.states.size(), false);
        std::vector<int> open;
        auto reach = [&](int s) {
            if (s >= 0 && s < static_cast<int>(reached.size()) && !reached[s]) {
                reached[s] = true;
                open.push_back(s);
            }
        };
        reach(layer.defaultState);
        for (const auto& t : layer.anyState) reach(t.target);
        while (!open.empty()) {
            const int s = open.back();
            open.pop_back();
            for (const auto& t : layer.states[s].transitions) reach(t.target);
        }
        for (std::size_t s = 0; s < reached.size(); ++s)
            if (!reached[s]) out.emplace_back(static_cast<int>(li), static_cast<int>(s));
    }
    return out;
}

std::vector<ContentError> AnimatorController::Read(const Json& json, AnimatorController& controller, LoadContext& ctx) {
    std::vector<ContentError> issues;
    controller.file = ctx.file;
    AnimatorControllerReader(controller, ctx, issues).Controller(json);
    return issues;
}

void AnimatorController::LoadAsset(const Json& json, AnimatorController& controller, LoadContext& ctx) {
    auto issues = Read(json, controller, ctx);
    if (!issues.empty()) throw issues.front();
}

}  // namespace pulp
