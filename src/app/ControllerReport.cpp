/*
 * Turns an animation controller into readable text and into an exit code. RunControllerCheck opens
 * the assets folder and hands over to CheckController, which has ValidateController read the file
 * into a local controller and collect its problems. Report then prints whatever was read, layer by
 * layer, and the problems follow it. The Describe overloads build on one another, so a
 * transition's line contains its conditions and a state's line its motions.
 */
#include "app/ControllerReport.h"

#include <sstream>

#include "app/HeadlessRunner.h"
#include "platform/core/Resources.h"

namespace pulp {
namespace {

// Stream formatting drops trailing zeros: 0.25 prints as "0.25" and 1.0 as "1", where
// std::to_string would give "0.250000" and "1.000000".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Describe(const AnimatorParameter& p) {
    std::string text = p.name + "  " + std::string(EnumToString(p.type));
    switch (p.type) {
        case AnimatorParameterType::Float: return text + " = " + Number(p.defaultFloat);
        case AnimatorParameterType::Int: return text + " = " + std::to_string(p.defaultInt);
        case AnimatorParameterType::Bool: return text + " = " + (p.defaultBool ? "true" : "false");
        // A trigger is listed without a default value.
        case AnimatorParameterType::Trigger: return text;
    }
    return text;
}

std::string Describe(const AnimatorCondition& c) {
    switch (c.mode) {
        case ConditionMode::If: return c.parameter;
        case ConditionMode::IfNot: return "!" + c.parameter;
        case ConditionMode::Greater: return c.parameter + " > " + Number(c.value);
        case ConditionMode::Less: return c.parameter + " < " + Number(c.value);
        case ConditionMode::Equals: return c.parameter + " == " + Number(c.value);
        case ConditionMode::NotEqual: return c.parameter + " != " + Number(c.value);
    }
    return c.parameter;
}

// Conditions and the exit time join into one "and" list, and "always" appears only when there are
// neither. From Idle to Walk with Speed above 0.1, exit time 0.9 and fade 0.2 this gives "Idle ->
// Walk  when Speed > 0.1 and exit time 0.9  fade 0.2 s".
std::string Describe(const AnimatorTransition& t, const std::string& from) {
    std::string text = from + " -> " + t.to;
    std::string when;
    for (const auto& c : t.conditions) when += (when.empty() ? "" : " and ") + Describe(c);
    if (t.hasExitTime) when += (when.empty() ? "" : " and ") + std::string("exit time ") + Number(t.exitTime);
    text += when.empty() ? "  always" : "  when " + when;
    if (t.canReenter) text += "  (may re-enter)";
    if (t.fade > 0.0f) text += "  fade " + Number(t.fade) + " s";
    return text;
}

std::string Describe(const AnimatorMotion& m) {
    std::string text;
    // A slot is named before any clip, and its own clip counts only as the default.
    if (!m.slot.empty()) text = "slot " + m.slot + (m.clip ? " (default " + m.clip.path() + ")" : "");
    else if (m.clip) text = "clip " + m.clip.path();
    else text = "no clip";
    if (!m.speedParameter.empty()) text += ", speed x " + m.speedParameter;
    if (!m.mirrorParameter.empty()) text += ", mirror " + m.mirrorParameter;
    return text;
}

std::string Describe(const AnimatorState& s) {
    std::string text = s.name + ": ";
    if (s.isBlend()) {
        text += "blend on " + s.blendParameter;
        for (const auto& m : s.motions) text += "\n        at " + Number(m.threshold) + ": " + Describe(m);
    } else if (!s.motions.empty()) {
        // Outside a blend only the first motion is described. The emptiness test before it
        // matters, because front() on an empty vector is undefined.
        text += Describe(s.motions.front());
    } else {
        text += "no clip";
    }
    if (s.speed != 1.0f) text += ", speed " + Number(s.speed);
    if (!s.speedParameter.empty()) text += ", speed x " + s.speedParameter;
    if (s.mirror) text += ", mirrored";
    if (!s.mirrorParameter.empty()) text += ", mirror " + s.mirrorParameter;
    return text;
}

// Reads the controller without changing it. A layer that has states must have a defaultState
// within them, since it is used as an index here unchecked.
void Report(const AnimatorController& c, std::ostream& out) {
    out << "parameters (" << c.parameters.size() << "):\n";
    for (const auto& p : c.parameters) out << "  " << Describe(p) << "\n";
    out << "layers (" << c.layers.size() << "):\n";
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayer& layer = c.layers[li];
        out << "  " << li << " " << layer.name << "  weight " << Number(layer.weight) << "  mask ";
        // A layer with a mask that lists nothing prints no bones, which keeps it apart from a
        // layer with no mask at all.
        if (!layer.hasMask) out << "all bones";
        for (std::size_t i = 0; i < layer.mask.size(); ++i) out << (i ? ", " : "") << layer.mask[i];
        if (!layer.states.empty()) out << "  default " << layer.states[layer.defaultState].name;
        out << "\n    states:\n";
        for (const auto& s : layer.states) {
            out << "      " << Describe(s) << "\n";
            for (const auto& cb : s.callbacks) {
                // Works on a copy, because the controller is const and the type is already printed
                // by name. Erasing it first also means a callback with no other fields prints just
                // its type, not "{}".
                Json fields = cb.fields;
                fields.erase("type");
                out << "        callback " << cb.type << (fields.empty() ? "" : " " + fields.dump()) << "\n";
            }
        }
        out << "    transitions:\n";
        // These belong to the layer, not to one state, so "any state" stands in as their source.
        for (const auto& t : layer.anyState) out << "      " << Describe(t, "any state") << "\n";
        for (const auto& s : layer.states)
            for (const auto& t : s.transitions) out << "      " << Describe(t, s.name) << "\n";
    }
}

}  // namespace

// Without `into` the controller is read into a local one and dropped on return. If the JSON itself
// cannot be loaded, that single error is returned and `into` stays as the caller passed it.
std::vector<ContentError> ValidateController(Resources& resources, const std::string& path, AnimatorController* into) {
    AnimatorController local;
    AnimatorController& c = into ? *into : local;
    const Json* json = nullptr;
    try {
        json = &resources.LoadJson(path);
    } catch (const ContentError& e) {
        return {e};
    }
    LoadContext ctx;
    ctx.resources = &resources;
    ctx.file = path;
    std::vector<ContentError> errors = AnimatorController::Read(*json, c, ctx);
    // Runs even when reading found errors, so one check shows both kinds; the unreachable states
    // come last in the list.
    for (const auto& [layer, state] : c.UnreachableStates()) {
        const AnimatorState& s = c.layers[layer].states[state];
        errors.emplace_back(path, s.jsonPath,
                            "state \"" + s.name + "\" cannot be reached: no transition leads to it and it is not the "
                            "layer's default");
    }
    return errors;
}

// The report is printed before the verdict and also for an invalid controller, so the reader can
// see how much of it was understood. The exit code depends only on whether the error list is
// empty.
int CheckController(Resources& resources, const std::string& path, std::ostream& out) {
    AnimatorController c;
    const auto errors = ValidateController(resources, path, &c);
    out << "controller " << path << "\n";
    Report(c, out);
    if (errors.empty()) {
        out << "valid\n";
        return kExitOk;
    }
    out << "errors (" << errors.size() << "):\n";
    for (const auto& e : errors) out << "  " << e.what() << "\n";
    out << "invalid\n";
    return kExitContent;
}

// The Resources object lives only for this call; no Engine is started.
int RunControllerCheck(const Options& options, std::ostream& out) {
    Resources resources(Resources::FindRoot(options.assetsDir, options.programPath));
    return CheckController(resources, options.checkController, out);
}

}  // namespace pulp
