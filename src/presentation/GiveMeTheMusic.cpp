#include "presentation/GiveMeTheMusic.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"

PULP_REGISTER_COMPONENT(GiveMeTheMusic);

namespace {
// Entry volume of every track until the sound bank brings its table.
constexpr float kEntryVolume = 1.0f;
}  // namespace

void GiveMeTheMusic::OnCreate() {
    _source = engine().audio().NewVoice();
    if (_menu) PlayMusic("Menu");
}

int GiveMeTheMusic::MusicSetting() { return DataFunctions::GetIntData(Config::PP_Music, 1); }

void GiveMeTheMusic::PlayMusic(const std::string& name) {
    pulp::Audio& audio = engine().audio();
    // The track that already plays goes on without a restart.
    if (_current == name && audio.IsPlaying(_source)) return;
    _current = name;
    audio.Stop(_source);
    currentSourceVolume = kEntryVolume * musicVolume;
    audio.Play(_source, name, currentSourceVolume * static_cast<float>(MusicSetting()), true);
}

void GiveMeTheMusic::ChangeVolumeImmediate() {
    engine().audio().SetVolume(_source, currentSourceVolume * static_cast<float>(MusicSetting()));
}

std::vector<std::string> GiveMeTheMusic::played() const {
    std::vector<std::string> out;
    for (const auto& e : engine().audio().history())
        if (e.voice == _source) out.push_back(e.clip);
    return out;
}
