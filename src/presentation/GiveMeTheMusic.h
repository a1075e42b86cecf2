#pragma once
// The music player: one track at a time on one voice of the engine's sound
// service, asked for by name. The track tables come with the sound bank;
// until then the name is the clip and every track plays at full entry volume.
// The player's music setting ("Mu", 1 on, 0 off) multiplies the volume; a
// track at 0 keeps playing, so switching music on resumes it at once.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class GiveMeTheMusic : public pulp::Component {
    PULP_COMPONENT(GiveMeTheMusic)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("musicVolume", musicVolume);
        v("_menu", _menu);
        v("_current", _current);
        v("currentSourceVolume", currentSourceVolume);
    }
    void OnCreate() override;
    void PlayMusic(const std::string& name);
    // Applies a changed music setting to the playing track at once.
    void ChangeVolumeImmediate();
    // The stored music setting; missing counts as on, as for the sound setting.
    static int MusicSetting();
    // The tracks asked for lately, oldest first.
    std::vector<std::string> played() const;
    int voice() const { return _source; }

    float musicVolume = 0.75f;
    bool _menu = false;
    std::string _current;
    float currentSourceVolume = 0.0f;  // the track's volume before the music setting

private:
    int _source = -1;
};
