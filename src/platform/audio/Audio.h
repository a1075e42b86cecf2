#pragma once
// The sound service of the engine: voices that play a clip once or in a loop,
// with a volume. The game asks for sounds by name and picks the clip (a file
// under the assets folder) from its tables; a backend makes it heard. The
// default backend only records what would have been heard, so headless runs
// and tests can read it; the window build puts a device behind it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pulp {

// What a device does with the voices; one implementation per platform.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `clip` is a path under the assets folder ("sounds/effects/Pick1.ogg").
    virtual void Play(int voice, const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // False once a one-shot has finished: the game reads idle voices from it.
    virtual bool IsPlaying(int voice) const = 0;
    // The whole device holds still (pause menu, app in the background) and goes on.
    virtual void SetPaused(bool paused) = 0;
};

// One sound asked for, as the recording keeps it.
struct AudioEvent {
    std::int64_t tick = 0;
    int voice = 0;
    std::string name;  // what the game asked for ("CharSelect"): what scenarios and tests read
    std::string clip;  // the file chosen for it
    float volume = 1.0f;
    bool loop = false;
};

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // A new voice; effects take several, music one.
    int NewVoice();
    // Plays `clip` on the voice for the sound the game calls `name`.
    // `seconds`: how long the clip lasts, when known. Without a device a
    // one-shot keeps its voice busy that long (in ticks of real time), as a
    // device would; unknown (0), it is over as soon as it is asked for.
    void Play(int voice, const std::string& name, const std::string& clip, float volume, bool loop,
              float seconds = 0.0f);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    // The volume the voice plays at now: as last played or set (0 for a voice that does not exist).
    float VolumeOf(int voice) const;
    // The clip the voice was last given ("" for none).
    const std::string& ClipOf(int voice) const;
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Replaces the device (nullptr: back to recording only); the loops that play go on there.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The engine stamps events with the tick they were asked for in.
    void SetTick(std::int64_t tick) { tick_ = tick; }

    // The most recent sounds asked for, oldest first. Bounded: a long level
    // keeps its last kHistory events, not all of them.
    static constexpr std::size_t kHistory = 512;
    const std::deque<AudioEvent>& history() const { return history_; }
    // The names asked for in the history, oldest first.
    std::vector<std::string> RecentNames() const;
    std::int64_t totalPlays() const { return totalPlays_; }

private:
    struct Voice {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        std::int64_t endTick = -1;  // a one-shot without a device is over at this tick
    };
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::deque<AudioEvent> history_;
    std::int64_t totalPlays_ = 0;
    std::int64_t tick_ = 0;
    bool paused_ = false;
};

}  // namespace pulp
