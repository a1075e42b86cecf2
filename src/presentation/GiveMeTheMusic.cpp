#include "presentation/GiveMeTheMusic.h"

#include "platform/core/Engine.h"

PULP_REGISTER_COMPONENT(GiveMeTheMusic);

void GiveMeTheMusic::OnCreate() {
    _source = engine().audio().NewVoice();
    if (_menu) PlayMusic("Menu");
}

void GiveMeTheMusic::PlayMusic(const std::string& name) {
    pulp::Audio& audio = engine().audio();
    // The track that already plays goes on without a restart.
    if (_current == name && audio.IsPlaying(_source)) return;
    _current = name;
    audio.Stop(_source);
    audio.Play(_source, name, musicVolume, true);
}

std::vector<std::string> GiveMeTheMusic::played() const {
    std::vector<std::string> out;
    for (const auto& e : engine().audio().history())
        if (e.voice == _source) out.push_back(e.clip);
    return out;
}
