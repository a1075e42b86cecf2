#pragma once
// The music player: one track at a time on one voice of the engine's sound
// service, asked for by name. The track tables come with the sound bank;
// until then the name is the clip.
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
    }
    void OnCreate() override;
    void PlayMusic(const std::string& name);
    // The tracks asked for lately, oldest first.
    std::vector<std::string> played() const;

    float musicVolume = 0.75f;
    bool _menu = false;
    std::string _current;

private:
    int _source = -1;
};
