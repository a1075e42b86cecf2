#pragma once
// The settings' CONTROLS panel: a row per action with its key and its
// gamepad button. Choosing a row waits for the next key or button, which
// then drives that action ("PRESS A KEY" meanwhile; Escape, a walking key
// or a few seconds of nothing cancel). A key or button two actions share is
// drawn in the clash colour on both rows, and the note line says which.
// RESET puts every default back. What changes is saved at once.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Bindings.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pulp {
class UIText;
}

class ControlsMenu : public pulp::Component {
    PULP_COMPONENT(ControlsMenu)
public:
    void VisitFields(pulp::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override { Show(); }
    void OnDeactivate() override;
    void OnFrame() override;

    void Rebind(const std::string& actionName);
    void ResetControls();
    // Lays the rows and the note out for the bindings as they are now.
    void Show();

    // One per action, named after it ("Punch"); each holds the texts "Key" and "Pad".
    std::vector<pulp::Object*> _rows;
    pulp::UIText* _note = nullptr;
    pulp::Vec4 _textColor{1.0f};
    pulp::Vec4 _clashColor{1.0f, 0.3f, 0.25f, 1.0f};
    pulp::Vec4 _waitColor{1.0f, 0.62f, 0.1f, 1.0f};
    float _waitSeconds = 5.0f;  // real seconds a row waits for its key

private:
    pulp::Bindings& bindings();
    // Saves and shows a change of the bindings; shows a row that began or stopped waiting.
    void Refresh();
    std::uint64_t shownRevision_ = 0;
    std::optional<pulp::Action> shownListening_;
    double listenedAt_ = 0.0;
};
