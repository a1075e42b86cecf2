/*
 * Shows which key and pad button drive each action and runs the wait for a new one. Rebind and
 * ResetControls act on the engine's Bindings, while OnFrame ends a wait that has lasted too long
 * and lets Refresh compare the bindings with what was last drawn. A new revision leads to a save,
 * a sound and a redraw, a mere change of the waiting row to a redraw alone. Show writes the texts
 * and records what it drew, which keeps Refresh quiet until the next change.
 */
#include "front_end/ControlsMenu.h"

#include <cctype>
#include <set>

#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "presentation/MakeNoise.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(ControlsMenu);

using pulp::Action;
using pulp::BindingDevice;

namespace {

constexpr BindingDevice kDevices[] = {BindingDevice::Keyboard, BindingDevice::Gamepad};

std::string Upper(std::string name) {
    // The cast to unsigned char is needed because std::toupper is undefined for the negative
    // values a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A row's cell: "SPACE", "RB / BACK" (the column says which device).
std::string Cell(const pulp::Bindings::Names& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " / ") + Upper(n);
    return out;
}

// In the note, where a pad's X must not read as the X key: "PAD X".
std::string Label(BindingDevice device, const std::string& name) {
    return (device == BindingDevice::Gamepad ? "PAD " : "") + Upper(name);
}

// "Z IS ON PUNCH AND KICK", for every key and button that more than one action has.
std::string Clashes(const pulp::Bindings& bindings) {
    std::string out;
    for (BindingDevice d : kDevices) {
        // One set per device, so a name found on both the keyboard and the pad is told for each.
        std::set<std::string> told;
        for (const pulp::ActionInfo& a : pulp::kActions)
            for (const std::string& n : bindings.Of(a.action, d)) {
                const std::vector<Action> sharing = bindings.ActionsOn(d, n);
                // A shared name comes up once for each action that has it. With Z on Punch and
                // Kick, Punch's turn tells both and Kick's turn finds Z already in the set.
                if (sharing.size() < 2 || !told.insert(n).second) continue;
                std::string line = Label(d, n) + " IS ON ";
                // The separator goes before each label: none for the first, " AND " for the last,
                // a comma between, so three sharers read "A, B AND C".
                for (std::size_t i = 0; i < sharing.size(); ++i)
                    line += (i == 0 ? "" : i + 1 == sharing.size() ? " AND " : ", ") + std::string(pulp::Info(sharing[i]).label);
                out += (out.empty() ? "" : "   ") + line;
            }
    }
    return out;
}

pulp::UIText* TextOf(pulp::Object* row, std::string_view child) {
    pulp::Object* o = row ? row->Find(child) : nullptr;
    return o ? o->GetComponent<pulp::UIText>() : nullptr;
}

}  // namespace

void ControlsMenu::VisitFields(pulp::FieldVisitor& v) {
    v("_rows", _rows);
    v("_note", _note);
    v("_textColor", _textColor);
    v("_clashColor", _clashColor);
    v("_waitColor", _waitColor);
    v("_waitSeconds", _waitSeconds);
}

pulp::Bindings& ControlsMenu::bindings() { return engine().bindings(); }

void ControlsMenu::OnCreate() {
    auto& actions = pulp::UIActions::Of(scene());
    actions.Bind(this, "Rebind", [this](const std::string& action) { Rebind(action); });
    actions.Bind(this, "ResetControls", [this] { ResetControls(); });
    // Show skips a row whose name is no action, so its texts would stay as the scene has them; the
    // warning tells why.
    for (pulp::Object* row : _rows)
        if (row && !pulp::ActionFromName(row->name()))
            pulp::Log::Warning("ControlsMenu: the row \"" + row->name() + "\" is named after no action");
    // Counts the present revision as shown, so the first Refresh does not save and click without a
    // change.
    shownRevision_ = bindings().revision();
}

void ControlsMenu::OnDeactivate() {
    // A row left waiting would take the next key pressed anywhere.
    bindings().StopListening();
}

void ControlsMenu::Rebind(const std::string& actionName) {
    const std::optional<Action> action = pulp::ActionFromName(actionName);
    if (!action) {
        pulp::Log::Warning("ControlsMenu: \"" + actionName + "\" is no action");
        return;
    }
    // The row that waits, chosen again, stops waiting.
    if (bindings().listening() == action)
        bindings().StopListening();
    else
        bindings().Listen(*action);
    // Unscaled time keeps the wait running at a time scale of 0. OnFrame reads this only while a
    // row listens, so setting it after a stop has no effect.
    listenedAt_ = time().unscaledTime;
    Show();
}

void ControlsMenu::ResetControls() {
    bindings().StopListening();
    bindings().Reset();
    Refresh();
}

void ControlsMenu::OnFrame() {
    // Comes before Refresh so that a row whose time is up is redrawn in the same frame. A wait
    // begun at 10.0 with _waitSeconds 5 ends at 15.0.
    if (bindings().listening() && time().unscaledTime - listenedAt_ >= _waitSeconds) bindings().StopListening();
    Refresh();
}

void ControlsMenu::Refresh() {
    // Checked before the listening state: a change of the bindings needs the save as well, and its
    // Show also records the listening state.
    if (bindings().revision() != shownRevision_) {
        // A key was pressed for a row (between ticks) or RESET was chosen.
        DataFunctions::SaveBindings(bindings());
        if (auto* noise = scene().FindComponent<MakeNoise>(true)) noise->PlaySFX(Sounds::CharSelect);
        Show();
    } else if (bindings().listening() != shownListening_) {
        Show();
    }
}

void ControlsMenu::Show() {
    const pulp::Bindings& b = bindings();
    shownRevision_ = b.revision();
    shownListening_ = b.listening();
    for (pulp::Object* row : _rows) {
        const std::optional<Action> action = row ? pulp::ActionFromName(row->name()) : std::nullopt;
        if (!action) continue;
        // action holds a value here, so while nothing listens the empty optional equals no row.
        const bool waiting = b.listening() == action;
        const auto cell = [&](std::string_view child, BindingDevice d, const char* prompt) {
            pulp::UIText* text = TextOf(row, child);
            if (!text) return;
            text->text = waiting ? prompt : Cell(b.Of(*action, d));
            // Waiting wins over a clash, and a clash over the plain colour.
            text->color = waiting ? _waitColor : b.SharedWith(*action, d).empty() ? _textColor : _clashColor;
        };
        cell("Key", BindingDevice::Keyboard, "PRESS A KEY");
        cell("Pad", BindingDevice::Gamepad, "OR BUTTON");
    }
    if (!_note) return;
    const std::string clashes = Clashes(b);
    // The prompt for a waiting row takes the note line first; clashes come back to it once the
    // wait is over.
    if (b.listening()) {
        _note->text = "PRESS A KEY OR A PAD BUTTON FOR " + std::string(pulp::Info(*b.listening()).label) +
                      "   ESC CANCELS";
        _note->color = _waitColor;
    } else if (!clashes.empty()) {
        _note->text = clashes;
        _note->color = _clashColor;
    } else {
        _note->text = "CHOOSE AN ACTION, THEN PRESS ITS NEW KEY OR PAD BUTTON";
        _note->color = _textColor;
    }
}
