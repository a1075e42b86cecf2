#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/Log.h"

namespace pulp {
namespace {

// Enough for every effect voice at once; more are added if a moment ever needs them.
constexpr int kChannels = 24;
// Clips longer than this (the music tracks) stream from their file's bytes
// rather than being decoded whole: decoding a minute of Ogg takes a tenth of
// a second, a hitch on the frame a boss's track starts, and 10 MB to keep.
constexpr std::size_t kStreamBytes = 256 * 1024;

class MixerAudio final : public AudioBackend {
public:
    explicit MixerAudio(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
        channels_ = Mix_AllocateChannels(kChannels);
        owner_.assign(static_cast<std::size_t>(channels_), -1);
    }
    ~MixerAudio() override {
        EndStream();
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(int voice, const std::string& clip, float volume, bool loop) override {
        Stop(voice);
        const std::string* bytes = Read(clip);
        if (!bytes) return;
        // One stream: a second long clip while one streams is decoded whole instead.
        if (bytes->size() > kStreamBytes && (streamVoice_ < 0 || !Mix_PlayingMusic())) {
            PlayStream(voice, clip, *bytes, volume, loop);
            return;
        }
        Mix_Chunk* chunk = Decode(clip, *bytes);
        if (!chunk) return;
        const int channel = ChannelFor(voice);
        if (channel < 0) return;
        Mix_Volume(channel, ToMixer(volume));
        // A sound asked for while the device holds still (a pause menu's
        // click) is heard; what sounded before waits for the resume.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) Release(voice);
    }

    void Stop(int voice) override {
        if (voice == streamVoice_) EndStream();
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    }

    void SetVolume(int voice, float volume) override {
        if (voice == streamVoice_) Mix_VolumeMusic(ToMixer(volume));
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixer(volume));
    }

    bool IsPlaying(int voice) const override {
        // Paused sound still counts as playing: it goes on after the resume.
        if (voice == streamVoice_) return Mix_PlayingMusic() != 0;
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

private:
    static int ToMixer(float volume) {
        if (!std::isfinite(volume)) return 0;
        // Headroom: each sound is levelled near full scale, and a blow landing
        // on the music with a cry and a swing at once would clip without it.
        constexpr float kHeadroom = 0.7f;
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
    }

    void PlayStream(int voice, const std::string& clip, const std::string& bytes, float volume, bool loop) {
        EndStream();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        stream_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!stream_) {
            Warn(clip, std::string("cannot decode: ") + Mix_GetError());
            return;
        }
        streamVoice_ = voice;
        Mix_VolumeMusic(ToMixer(volume));
        if (Mix_PlayMusic(stream_, loop ? -1 : 1) != 0) EndStream();
    }
    void EndStream() {
        if (!stream_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(stream_);
        stream_ = nullptr;
        streamVoice_ = -1;
    }

    // Voices borrow channels while they sound: the engine's voice numbers
    // keep growing from scene to scene, so channels go to whoever plays now.
    int ChannelOf(int voice) const {
        if (auto it = channel_.find(voice); it != channel_.end()) return it->second;
        return -1;
    }
    void Release(int voice) {
        if (auto it = channel_.find(voice); it != channel_.end()) {
            owner_[static_cast<std::size_t>(it->second)] = -1;
            channel_.erase(it);
        }
    }
    int ChannelFor(int voice) {
        if (const int channel = ChannelOf(voice); channel >= 0) return channel;
        for (int c = 0; c < channels_; ++c) {
            const int owner = owner_[static_cast<std::size_t>(c)];
            if (owner < 0 || !Mix_Playing(c)) {
                if (owner >= 0) channel_.erase(owner);
                return Take(c, voice);
            }
        }
        const int more = Mix_AllocateChannels(channels_ + 8);
        if (more <= channels_) return -1;
        const int channel = channels_;
        channels_ = more;
        owner_.resize(static_cast<std::size_t>(channels_), -1);
        return Take(channel, voice);
    }
    int Take(int channel, int voice) {
        owner_[static_cast<std::size_t>(channel)] = voice;
        channel_[voice] = channel;
        return channel;
    }

    // A clip's file, read once through the file service; nullptr (said once)
    // when it cannot be read. The bytes stay: a stream plays from them.
    const std::string* Read(const std::string& clip) {
        if (clip.empty()) return nullptr;
        if (auto it = files_.find(clip); it != files_.end()) return it->second ? &*it->second : nullptr;
        FileRead read = Files().ReadFile(root_ / clip);
        if (read.status != FileRead::Status::Read) {
            Warn(clip, read.error.empty() ? "missing" : read.error);
            files_[clip] = std::nullopt;
            return nullptr;
        }
        return &*(files_[clip] = std::move(read.bytes));
    }
    // Decoded once per path; a clip that will not decode is said once and then plays nothing.
    Mix_Chunk* Decode(const std::string& clip, const std::string& bytes) {
        if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) Warn(clip, std::string("cannot decode: ") + Mix_GetError());
        chunks_[clip] = chunk;
        // Only streams need the bytes once decoded.
        if (bytes.size() <= kStreamBytes) files_[clip] = std::string();
        return chunk;
    }
    void Warn(const std::string& clip, const std::string& why) {
        if (warned_.insert(clip).second) Log::Warning("sound: " + clip + ": " + why);
    }

    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> files_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> warned_;
    std::map<int, int> channel_;  // voice -> channel
    std::vector<int> owner_;      // channel -> voice, -1 when free
    int channels_ = 0;
    Mix_Music* stream_ = nullptr;
    int streamVoice_ = -1;
};

#if defined(__linux__) && !defined(__ANDROID__)
// Whether SDL's own choice of driver can reach anything: a sound server or a
// sound card. Without either, ALSA prints a page of complaints of its own
// before SDL gives up; saying it in one line first spares the player those.
// SDL_AUDIODRIVER set by hand skips the check.
bool SomethingToPlayOn() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"))
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ec) || fs::exists(fs::path(runtime) / "pipewire-0", ec))
            return true;
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().starts_with("pcm")) return true;
    return false;
}
#else
bool SomethingToPlayOn() { return true; }
#endif

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerAudio(const std::filesystem::path& assetRoot) {
    if (!SomethingToPlayOn()) {
        Log::Warning("no sound: no sound server or sound card found; the game plays silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: no audio device (") + SDL_GetError() + "); the game plays silent");
        return nullptr;
    }
    // Ogg for the bank's clips; WAV needs no decoder library. A missing one shows when a clip fails to load.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: the audio device will not open (") + Mix_GetError() +
                     "); the game plays silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudio>(assetRoot);
}

}  // namespace pulp
