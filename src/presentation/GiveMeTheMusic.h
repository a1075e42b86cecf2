#pragma once
// The music player: one track at a time, asked for by name. Until the audio
// device layer lands, the track names asked for are kept in order.
#include <string>
#include <vector>

#include "platform/Component.h"

class GiveMeTheMusic : public pulp::Component {
    PULP_COMPONENT(GiveMeTheMusic)
public:
    void VisitFields(pulp::FieldVisitor& v) override {
        v("musicVolume", musicVolume);
        v("_menu", _menu);
        v("_current", _current);
    }
    void PlayMusic(const std::string& name) {
        _current = name;
        _played.push_back(name);
    }
    const std::vector<std::string>& played() const { return _played; }

    float musicVolume = 0.75f;
    bool _menu = false;
    std::string _current;

private:
    std::vector<std::string> _played;
};
