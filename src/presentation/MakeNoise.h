#pragma once
// Sound effects by name, played on a few voices of the engine's sound service.
// The clip tables and the sound settings come with the sound bank; until then
// the name is the clip.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class MakeNoise : public pulp::Component {
    PULP_COMPONENT(MakeNoise)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("sfxVolume", sfxVolume);
        v("_sourceCount", _sourceCount);
    }
    void OnCreate() override;
    void PlaySFX(const std::string& name);
    // The effects asked for lately, oldest first (the sound service keeps a bounded history).
    std::vector<std::string> played() const;

    float sfxVolume = 1.0f;
    int _sourceCount = 10;

private:
    struct Voice {
        int id = -1;
        std::string tag;
    };
    std::vector<Voice> _sources;
};
