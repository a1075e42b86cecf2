#include "presentation/MakeNoise.h"

#include <algorithm>

#include "platform/core/Engine.h"

PULP_REGISTER_COMPONENT(MakeNoise);

void MakeNoise::OnCreate() {
    pulp::Audio& audio = engine().audio();
    _sources.clear();
    for (int i = 0; i < std::max(_sourceCount, 1); ++i) _sources.push_back({audio.NewVoice(), "Audio"});
}

void MakeNoise::PlaySFX(const std::string& name) {
    if (_sources.empty()) return;
    pulp::Audio& audio = engine().audio();
    // The first voice that is idle or already plays this sound; voice 0 when all are busy.
    Voice* chosen = &_sources.front();
    for (Voice& v : _sources) {
        const bool playing = audio.IsPlaying(v.id);
        if (!playing || v.tag == name) {
            if (playing) audio.Stop(v.id);
            chosen = &v;
            break;
        }
    }
    chosen->tag = name;
    audio.Play(chosen->id, name, sfxVolume, false);
}

std::vector<std::string> MakeNoise::played() const {
    std::vector<std::string> out;
    for (const auto& e : engine().audio().history())
        if (std::any_of(_sources.begin(), _sources.end(), [&](const Voice& v) { return v.id == e.voice; }))
            out.push_back(e.clip);
    return out;
}
