#pragma once
// Sound effects by name, played on a few voices of the engine's sound service.
// The clip tables come with the sound bank; until then the name is the clip and
// every entry plays at full volume. The player's sound setting ("So", 1 on,
// 0 off) multiplies every volume.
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
    void OnFrame() override;  // idle voices forget what they played
    void PlaySFX(const std::string& name);
    // Applies a changed sound setting to the voices at once: off silences
    // what sounds now; on takes effect with the next effect played.
    void ChangeVolumeImmediate();
    // The stored sound setting. Missing counts as on: the splash creates it
    // as 1, and a level started without the front end must not play mute.
    static int SoundSetting();
    // The effects asked for lately, oldest first (the sound service keeps a bounded history).
    std::vector<std::string> played() const;

    float sfxVolume = 1.0f;
    int _sourceCount = 10;

private:
    struct Voice {
        int id = -1;
        std::string tag;  // what it plays; "Audio" when idle
        float volume = 1.0f;
    };
    std::vector<Voice> _sources;
};
