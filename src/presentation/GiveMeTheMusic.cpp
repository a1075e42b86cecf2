/*
 * Plays named music tracks on a single voice, taken in OnCreate before anything can play. A name
 * is looked up in the component's own AudioList or, when that is empty, in a shared sound bank.
 * The track's own volume is kept apart from the player's music setting, so a changed setting can
 * be applied without a restart.
 */
#include "presentation/GiveMeTheMusic.h"

#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "presentation/SoundNames.h"

PULP_REGISTER_COMPONENT(GiveMeTheMusic);

namespace {
// Table returns a reference, so the empty answer must outlive the call.
const std::vector<AudioClips> kNoTable;
}  // namespace

void GiveMeTheMusic::OnCreate() {
    _source = engine().audio().NewVoice();
    Table();
    if (_menu) PlayMusic(Tracks::Menu);
}

int GiveMeTheMusic::MusicSetting() { return DataFunctions::GetIntData(Config::PP_Music, 1); }

const std::vector<AudioClips>& GiveMeTheMusic::Table() {
    if (!AudioList.empty()) return AudioList;
    // A failed search is remembered too, so a missing bank is not looked for again until _bank
    // changes.
    if (!looked_ || bankLooked_ != _bank) {
        looked_ = true;
        bankLooked_ = _bank;
        bank_ = SoundBank::Find(engine(), _bank);
    }
    return bank_ ? bank_->music : kNoTable;
}

void GiveMeTheMusic::PlayMusic(const std::string& name) {
    pulp::Audio& audio = engine().audio();
    for (const AudioClips* entry : SoundBank::Entries(Table(), name)) {
        if (entry->clip.empty()) continue;  // an entry without clips has nothing to play
        const std::size_t clip = SoundBank::ChooseClip(engine(), *entry);
        _currentClip = entry->clip[clip];
        // The names are updated even when the clip plays on, as two track names may share one
        // clip.
        _current = name;
        // The clip that already plays goes on without a restart.
        if (audio.ClipOf(_source) == _currentClip && audio.IsPlaying(_source)) continue;
        audio.Stop(_source);
        // The setting is left out here and multiplied in on use: 0.8 times 0.5 keeps 0.4, and a
        // setting of 0 plays the track at volume 0.
        currentSourceVolume = entry->volume * musicVolume;
        audio.Play(_source, name, _currentClip, currentSourceVolume * static_cast<float>(MusicSetting()), entry->loop,
                   entry->LengthOf(clip));
    }
}

void GiveMeTheMusic::ChangeVolumeImmediate() {
    engine().audio().SetVolume(_source, currentSourceVolume * static_cast<float>(MusicSetting()));
}

std::vector<std::string> GiveMeTheMusic::played() const {
    std::vector<std::string> out;
    for (const auto& e : engine().audio().history())
        if (e.voice == _source) out.push_back(e.name);
    return out;
}
