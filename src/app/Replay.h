#pragma once
// Recorded runs. A recording keeps what a level was started from (seed,
// level, difficulty, fighter, the saved values) and, tick by tick, the
// controls the game read, written only when they changed. Playing it back
// puts the same controls in at the same ticks, so the game plays the same
// run again: same summary, same state hash. The file format is in
// docs/architecture.md ("Recording and replaying a run").
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/LevelSession.h"
#include "platform/core/Input.h"
#include "platform/core/Json.h"

namespace pulp {

class Engine;
class Scene;
class SaveData;
class ScratchSaveFolder;
struct Options;

inline constexpr int kReplayFormat = 1;

// What a recorded level was started from.
struct ReplayStart {
    std::string game = PULP_VERSION;  // the version that recorded it: another one may play differently
    std::uint64_t seed = 1;
    LevelRequest level;
    Json saved = Json::object();  // the protected store's values when the level started
    Json plain = Json::object();  // the plain store's values
};

// The controls of one tick as the game read them, and the camera's aspect
// (the stage's bounds come from the camera, so a wider window plays differently).
struct ReplayControls {
    std::set<KeyCode> held;
    std::map<std::string, float, std::less<>> axes;
    float aspect = 0.0f;  // 0: no camera
    bool operator==(const ReplayControls&) const = default;
};

// The controls and aspect the game reads this tick.
ReplayControls ReadControls(Engine& engine);

// Writes a recording as the run goes. The file is opened at once, so a path
// that cannot be written is said before anything is played.
class ReplayRecorder {
public:
    // False with `error` set when the file cannot be written.
    bool Open(const std::filesystem::path& file, const ReplayStart& start, std::string& error);
    bool open() const { return out_.is_open(); }
    // Called once per tick after the controls are read (Engine::SetInputHook).
    void Record(std::int64_t tick, const ReplayControls& controls);
    // A button a finger or the mouse clicked between ticks (pause, resume,
    // revive), by its path in the scene, after tick `afterTick`. Keys and
    // gamepads press buttons inside ticks, through the controls, so those
    // clicks need no line of their own.
    void RecordClick(std::int64_t afterTick, const std::string& path);
    // Ends the recording after `ticks`; false with `error` set when the file could not be finished.
    bool Finish(std::int64_t ticks, std::string& error);

private:
    std::filesystem::path file_;
    std::ofstream out_;
    ReplayControls last_;
    bool first_ = true;
};

// A recording read back. Load throws ContentError naming the file and what is
// wrong with it: missing, cut short, garbled or made by another version.
class Replay {
public:
    static Replay Load(const std::filesystem::path& file);

    const ReplayStart& start() const { return start_; }
    // The ticks the recorded run lasted.
    std::int64_t ticks() const { return ticks_; }
    bool finished(std::int64_t tick) const { return tick >= ticks_; }
    // Puts the recorded controls of `tick` into the engine's input and cameras.
    // Ticks are played in order, one call each.
    void Apply(std::int64_t tick, Engine& engine);
    // Clicks the buttons recorded after `tick`, as the player did between it
    // and the next one. Ticks are played in order, one call each.
    void ClickAfter(std::int64_t tick, Engine& engine);

private:
    struct Change {
        std::int64_t tick = 0;
        ReplayControls controls;
    };
    ReplayStart start_;
    std::vector<Change> changes_;
    std::size_t next_ = 0;
    std::vector<std::pair<std::int64_t, std::string>> clicks_;  // after which tick, which button
    std::size_t nextClick_ = 0;
    ReplayControls now_;
    std::int64_t ticks_ = 0;
};

// What the command line says that the recording decides (the seed, the
// level, difficulty or fighter, a bot or a scenario): empty when nothing
// conflicts. Giving the same value as the file is fine.
std::string ReplayConflict(const Options& options, const ReplayStart& start);

// The saved values a level starts from, for a recording.
void SnapshotSaves(SaveData& saves, ReplayStart& start);
// Puts a recording's saved values into `saves` and writes them to its folder.
// Throws ContentError (naming `file`) when a value is of a kind a store cannot hold.
void RestoreSaves(SaveData& saves, const ReplayStart& start, const std::string& file);

// Loads the recording --replay names, checks the command line against it and
// makes its scratch save folder. kExitOk (0) when all is well; otherwise the
// problem has been said and the exit code is returned.
int LoadReplay(const Options& options, std::optional<Replay>& replay, std::optional<ScratchSaveFolder>& scratch);
// Starts the recorded level on `saves`, filled with the recording's values
// first. Throws ContentError naming `file` when the recording cannot be played.
void StartReplay(Engine& engine, SaveData& saves, const Replay& replay, const std::string& file);
// Opens --record for the level the options start, with the saves it starts
// from. False with `error` set when the file cannot be written.
bool OpenRecording(ReplayRecorder& recorder, const Options& options, SaveData& saves, std::string& error);

}  // namespace pulp
