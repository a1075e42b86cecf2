#pragma once
// Sound effects by name. Until the audio device layer lands, the names asked
// for are kept in order (tests and headless runs read them from here).
#include <string>
#include <vector>

#include "platform/Component.h"

class MakeNoise : public pulp::Component {
    PULP_COMPONENT(MakeNoise)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("sfxVolume", sfxVolume); }
    void PlaySFX(const std::string& name) { _played.push_back(name); }
    const std::vector<std::string>& played() const { return _played; }

    float sfxVolume = 1.0f;

private:
    std::vector<std::string> _played;
};
