#pragma once
// The music player: one track at a time on one voice of the engine's sound
// service, asked for by name. The table comes from the shared sound bank
// ("music" of `_bank`) unless the scene gives the object an `AudioList` of its
// own. The player's music setting ("Mu", 1 on, 0 off) multiplies the volume; a
// track at 0 keeps playing, so switching music on resumes it at once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "presentation/AudioClips.h"
#include "presentation/SoundBank.h"

class GiveMeTheMusic : public pulp::Component {
    PULP_COMPONENT(GiveMeTheMusic)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("musicVolume", musicVolume);
        v("_menu", _menu);
        v("_current", _current);
        v("_currentClip", _currentClip);
        v("currentSourceVolume", currentSourceVolume);
        v("AudioList", AudioList);
        v("_bank", _bank);
    }
    void OnCreate() override;
    void PlayMusic(const std::string& name);
    // Applies a changed music setting to the playing track at once.
    void ChangeVolumeImmediate();
    // The stored music setting; missing counts as on, as for the sound setting.
    static int MusicSetting();
    // The track names asked for lately, oldest first.
    std::vector<std::string> played() const;
    int voice() const { return _source; }
    // The table in use: the object's own, else the bank's music.
    const std::vector<AudioClips>& Table();

    float musicVolume = 0.75f;
    bool _menu = false;
    std::string _current;      // the name of the track last started
    std::string _currentClip;  // the clip last chosen
    float currentSourceVolume = 0.0f;  // the track's volume before the music setting
    std::vector<AudioClips> AudioList;  // the scene's own table; empty: the bank's
    std::string _bank = "sounds/Bank";

private:
    int _source = -1;
    pulp::Asset<SoundBank> bank_;
    std::string bankLooked_;  // the path bank_ was looked up at
    bool looked_ = false;
};
