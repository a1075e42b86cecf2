#pragma once
// Sound effects by name, played on a few voices of the engine's sound service.
// The table comes from the shared sound bank ("effects" of `_bank`) unless the
// scene gives the object an `AudioList` of its own. A name in no table plays
// nothing. The player's sound setting ("So", 1 on, 0 off) multiplies every volume.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "presentation/AudioClips.h"
#include "presentation/SoundBank.h"

class MakeNoise : public pulp::Component {
    PULP_COMPONENT(MakeNoise)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("sfxVolume", sfxVolume);
        v("_sourceCount", _sourceCount);
        v("AudioList", AudioList);
        v("_bank", _bank);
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
    // The effect names asked for lately on these voices, oldest first (the
    // sound service keeps a bounded history).
    std::vector<std::string> played() const;
    // What each voice plays now, in voice order: the name, or "Audio" when idle.
    std::vector<std::string> tags() const;
    // The table in use: the object's own, else the bank's effects.
    const std::vector<AudioClips>& Table();

    float sfxVolume = 1.0f;
    int _sourceCount = 10;
    std::vector<AudioClips> AudioList;  // the scene's own table; empty: the bank's
    std::string _bank = "sounds/Bank";

private:
    struct Voice {
        int id = -1;
        std::string tag;  // what it plays; "Audio" when idle
        float volume = 1.0f;
    };
    std::vector<Voice> _sources;
    pulp::Asset<SoundBank> bank_;
    std::string bankLooked_;  // the path bank_ was looked up at
    bool looked_ = false;
};
