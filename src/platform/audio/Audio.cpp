/*
 * Tracks the state of each voice and forwards requests to a device when there is one. Voices are
 * plain indices from NewVoice, and a call with an index out of range does nothing or returns an
 * empty value. Without a device, the end of a one-shot is judged against the tick given by
 * SetTick, so that must advance for voices to fall idle.
 */
#include "platform/audio/Audio.h"

#include <cmath>

namespace pulp {

Audio::Audio() = default;
Audio::~Audio() = default;

int Audio::NewVoice() {
    voices_.emplace_back();
    return static_cast<int>(voices_.size()) - 1;
}

void Audio::Play(int voice, const std::string& name, const std::string& clip, float volume, bool loop,
                 float seconds) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.clip = clip;
    v.volume = volume;
    v.loop = loop;
    // Without a device, a loop plays until stopped and a one-shot for its length.
    v.playing = loop || seconds > 0.0f;
    // Rounded up to whole ticks at 60 per second: 0.51 seconds asked for at tick 100 gives 30.6,
    // so 31, and the voice is busy through tick 130. A loop gets -1, which IsPlaying takes as no
    // end.
    v.endTick = loop ? -1 : tick_ + static_cast<std::int64_t>(std::ceil(seconds * 60.0f));
    history_.push_back({tick_, voice, name, clip, volume, loop});
    if (history_.size() > kHistory) history_.pop_front();
    ++totalPlays_;
    if (backend_) backend_->Play(voice, clip, volume, loop);
}

void Audio::Stop(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    // Clip and volume stay as they were, so ClipOf and VolumeOf still answer for a stopped voice.
    voices_[static_cast<std::size_t>(voice)].playing = false;
    if (backend_) backend_->Stop(voice);
}

void Audio::SetVolume(int voice, float volume) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    voices_[static_cast<std::size_t>(voice)].volume = volume;
    if (backend_) backend_->SetVolume(voice, volume);
}

bool Audio::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    // With a device its answer decides, and the tick estimate is ignored.
    if (backend_) return backend_->IsPlaying(voice);
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    return v.playing && (v.endTick < 0 || tick_ < v.endTick);
}

float Audio::VolumeOf(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return 0.0f;
    return voices_[static_cast<std::size_t>(voice)].volume;
}

void Audio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (backend_) backend_->SetPaused(paused);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old device is silenced, but the playing flags are left alone, since the loop below uses
    // them to choose what to restart.
    if (backend_)
        for (int i = 0; i < static_cast<int>(voices_.size()); ++i) backend_->Stop(i);
    backend_ = std::move(backend);
    if (!backend_) return;
    // A device put in late (a browser opens one only at the first tap) joins
    // the loops that play now, the music among them; one-shots asked for
    // before it are over as far as it knows.
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        if (const Voice& v = voices_[static_cast<std::size_t>(i)]; v.loop && v.playing)
            backend_->Play(i, v.clip, v.volume, true);
    // The new device has not heard of an earlier pause, and SetPaused would not repeat it because
    // the state is unchanged.
    if (paused_) backend_->SetPaused(true);
}

const std::string& Audio::ClipOf(int voice) const {
    static const std::string none;
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return none;
    return voices_[static_cast<std::size_t>(voice)].clip;
}

std::vector<std::string> Audio::RecentNames() const {
    std::vector<std::string> out;
    out.reserve(history_.size());
    for (const auto& e : history_) out.push_back(e.name);
    return out;
}

}  // namespace pulp
