/*
 * Plays named effects by matching the name against the table in use and handing a clip to one of a
 * fixed set of voices made in OnCreate. Each voice carries a tag, which PlaySFX uses to restart a
 * sound instead of stacking it, and its last volume, which ChangeVolumeImmediate scales. OnFrame
 * returns the tags of finished voices to idle.
 */
#include "presentation/MakeNoise.h"

#include <algorithm>

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"

PULP_REGISTER_COMPONENT(MakeNoise);

namespace {
// What an idle voice is called, so no effect name matches it.
constexpr const char* kIdleTag = "Audio";
// Lives as long as the program, so Table can return a reference even when there is no bank.
const std::vector<AudioClips> kNoTable;
}  // namespace

void MakeNoise::OnCreate() {
    pulp::Audio& audio = engine().audio();
    _sources.clear();
    for (int i = 0; i < std::max(_sourceCount, 1); ++i) _sources.push_back({audio.NewVoice(), kIdleTag, 1.0f});
    // Looked up as the scene loads, so a malformed bank is found there and not mid-fight.
    Table();
}

void MakeNoise::OnFrame() {
    const pulp::Audio& audio = engine().audio();
    for (Voice& v : _sources)
        if (!audio.IsPlaying(v.id)) v.tag = kIdleTag;
}

int MakeNoise::SoundSetting() { return DataFunctions::GetIntData(Config::PP_Sound, 1); }

const std::vector<AudioClips>& MakeNoise::Table() {
    if (!AudioList.empty()) return AudioList;
    // A failed lookup is remembered too, so a missing bank is not searched for at every effect;
    // changing _bank triggers a new lookup.
    if (!looked_ || bankLooked_ != _bank) {
        looked_ = true;
        bankLooked_ = _bank;
        bank_ = SoundBank::Find(engine(), _bank);
    }
    return bank_ ? bank_->effects : kNoTable;
}

void MakeNoise::PlaySFX(const std::string& name) {
    const int sound = SoundSetting();
    if (sound == 0 || _sources.empty()) return;
    pulp::Audio& audio = engine().audio();
    for (const AudioClips* entry : SoundBank::Entries(Table(), name)) {
        if (entry->clip.empty()) continue;  // an entry without clips has nothing to play
        // The first voice that is idle or already plays this sound; voice 0 when all are busy.
        Voice* chosen = &_sources.front();
        for (Voice& v : _sources) {
            const bool playing = audio.IsPlaying(v.id);
            // The scan stops at the first match, so an idle voice 0 is taken even while voice 1
            // still plays the same name, and the two then overlap.
            if (!playing || v.tag == name) {
                if (playing) audio.Stop(v.id);
                chosen = &v;
                break;
            }
        }
        chosen->tag = name;
        chosen->volume = entry->volume * sfxVolume * static_cast<float>(sound);
        const std::size_t clip = SoundBank::ChooseClip(engine(), *entry);
        audio.Play(chosen->id, name, entry->clip[clip], chosen->volume, entry->loop, entry->LengthOf(clip));
    }
}

std::vector<std::string> MakeNoise::tags() const {
    std::vector<std::string> out;
    // Asks the voice itself, as a tag can outlast its sound until the next OnFrame.
    for (const Voice& v : _sources) out.push_back(engine().audio().IsPlaying(v.id) ? v.tag : "Audio");
    return out;
}

void MakeNoise::ChangeVolumeImmediate() {
    const float sound = static_cast<float>(SoundSetting());
    pulp::Audio& audio = engine().audio();
    for (Voice& v : _sources) {
        // Off turns the stored volume to 0, and 0 times 1 stays 0, so switching back on cannot
        // revive a running effect; PlaySFX sets a fresh volume.
        v.volume *= sound;
        audio.SetVolume(v.id, v.volume);
    }
}

std::vector<std::string> MakeNoise::played() const {
    std::vector<std::string> out;
    // The engine's history is not limited to this object's voices, hence the match by voice id.
    for (const auto& e : engine().audio().history())
        if (std::any_of(_sources.begin(), _sources.end(), [&](const Voice& v) { return v.id == e.voice; }))
            out.push_back(e.name);
    return out;
}
