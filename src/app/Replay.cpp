/*
 * Turns a run into a file of JSON lines and plays such a file back. The first line holds the start
 * state; each later line is a change of controls, a click or the closing tick count. While
 * recording, ReadControls samples the engine and ReplayRecorder writes only the difference from
 * the last sample it kept. Replay::Load checks the lines and adds the differences up into whole
 * control states, so Apply just moves a cursor forward. LoadReplay has to succeed before
 * StartReplay, which fills the stores with the recorded saves and then starts the level.
 */
#include "app/Replay.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/LevelSession.h"
#include "app/SaveData.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UI.h"

namespace pulp {
namespace {

// Null when there is no scene, no RenderWorld in it or no camera yet; ReadControls then leaves the
// aspect at 0.
Camera* FirstCamera(Scene* scene) {
    if (!scene) return nullptr;
    const RenderWorld* world = scene->FindSystem<RenderWorld>();
    return world && !world->cameras().empty() ? world->cameras().front() : nullptr;
}

// These names are what Load turns back into codes with KeyCodeFromName.
Json KeyNames(const std::set<KeyCode>& keys) {
    Json names = Json::array();
    for (KeyCode k : keys) names.push_back(KeyCodeName(k));
    return names;
}

// One line of a recording: what changed since the line before.
Json ChangeLine(std::int64_t tick, const ReplayControls& was, const ReplayControls& now) {
    // With keys A and B held before and B and C held now, "down" gets C and "up" gets A; B is
    // unchanged and left out.
    Json line = {{"tick", tick}};
    std::set<KeyCode> down, up;
    for (KeyCode k : now.held)
        if (!was.held.contains(k)) down.insert(k);
    for (KeyCode k : was.held)
        if (!now.held.contains(k)) up.insert(k);
    if (!down.empty()) line["down"] = KeyNames(down);
    if (!up.empty()) line["up"] = KeyNames(up);
    Json axes = Json::object();
    // An axis missing from the map counts as 0, so an absent axis and one at rest compare as
    // equal.
    auto value = [](const ReplayControls& c, const std::string& name) {
        const auto it = c.axes.find(name);
        return it == c.axes.end() ? 0.0f : it->second;
    };
    for (const auto& [name, v] : now.axes)
        if (value(was, name) != v) axes[name] = v;
    // An axis that has dropped out of the map must be written as 0, or the replay would hold its
    // last value: 1 before and absent now gives 0.
    for (const auto& [name, v] : was.axes)
        if (!now.axes.contains(name) && v != 0.0f) axes[name] = 0.0f;
    if (!axes.empty()) line["axes"] = axes;
    if (now.aspect != was.aspect) line["aspect"] = now.aspect;
    return line;
}

[[noreturn]] void Bad(const std::string& file, int line, const std::string& message) {
    throw ContentError(file, line > 0 ? "line " + std::to_string(line) : "", message);
}

}  // namespace

ReplayControls ReadControls(Engine& engine) {
    ReplayControls c;
    c.held = engine.input().held();
    // Axes at 0 are left out, so that an axis coming to rest and one never touched give equal
    // controls and Record sees no change between them.
    for (const auto& [name, v] : engine.input().axes())
        if (v != 0.0f) c.axes.emplace(name, v);
    if (const Camera* camera = FirstCamera(engine.scene())) c.aspect = camera->aspect;
    return c;
}

// ---- writing ----

bool ReplayRecorder::Open(const std::filesystem::path& file, const ReplayStart& start, std::string& error) {
    file_ = file;
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // Load refuses a first line that lacks one of these keys, so a field renamed or retyped here
    // needs the same change in its check there.
    Json head = {{"pulpstreet_replay", kReplayFormat},
                 {"game", start.game},
                 {"seed", start.seed},
                 {"scene", start.level.scene},
                 {"level", start.level.level},
                 {"difficulty", start.level.difficulty},
                 {"fighter", start.level.fighter},
                 {"saved", start.saved},
                 {"plain", start.plain}};
    out_ << head.dump() << "\n";
    first_ = true;
    last_ = {};
    return true;
}

void ReplayRecorder::Record(std::int64_t tick, const ReplayControls& controls) {
    if (!out_.is_open()) return;
    // The first tick is written whole, so a replay never leans on defaults.
    if (!first_ && controls == last_) return;
    // The first line is compared with no keys, no axes and an aspect of -1. Even the 0 that means
    // no camera differs from -1, so the aspect is written on that line in either case.
    out_ << ChangeLine(tick, first_ ? ReplayControls{{}, {}, -1.0f} : last_, controls).dump() << "\n";
    last_ = controls;
    first_ = false;
}

// Clicks and controls share one order in the file: Load refuses a click whose tick is below that
// of an earlier line. last_ is left alone, so the next line of controls still builds on the one
// before the click.
void ReplayRecorder::RecordClick(std::int64_t afterTick, const std::string& path) {
    if (out_.is_open()) out_ << Json{{"click", path}, {"after", afterTick}}.dump() << "\n";
}

bool ReplayRecorder::Finish(std::int64_t ticks, std::string& error) {
    // With no recording open this counts as success, so the call needs no check before it.
    if (!out_.is_open()) return true;
    out_ << Json{{"end", ticks}}.dump() << "\n";
    // Closing writes out what is still buffered, so the stream is tested only afterwards. The fail
    // state stays set once raised, so this one test also finds writes that failed earlier in the
    // run.
    out_.close();
    if (out_.fail()) {
        error = "could not finish the recording " + file_.string() + " (the disk may be full)";
        return false;
    }
    return true;
}

// ---- reading ----

Replay Replay::Load(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) Bad(file, 0, std::string("cannot read the recording: ") + std::strerror(errno));
    Replay r;
    std::string text;
    int lineNo = 0;
    auto parse = [&](const std::string& what) {
        // The last argument turns exceptions off: bad syntax gives a discarded value, which is
        // reported with the file and line.
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) Bad(file, lineNo, "garbled " + what + " (not a JSON object)");
        return j;
    };
    if (!std::getline(in, text)) Bad(file, 0, "empty file, not a recording");
    ++lineNo;
    const Json head = parse("first line");
    if (!head.contains("pulpstreet_replay")) Bad(file, lineNo, "not a recording of this game (no \"pulpstreet_replay\")");
    // Tested before the other fields, so a file of another format is told so, not that some field
    // is wrong.
    if (head["pulpstreet_replay"] != kReplayFormat)
        Bad(file, lineNo, "recording format " + head["pulpstreet_replay"].dump() + "; this game reads format " +
                              std::to_string(kReplayFormat));
    ReplayStart& s = r.start_;
    // The caller works out `ok` before this runs, and reading an absent key of a const Json is
    // undefined. That is why each condition below starts with its own contains().
    auto need = [&](const char* key, bool ok, const char* what) {
        if (!head.contains(key) || !ok) Bad(file, lineNo, std::string("\"") + key + "\" must be " + what);
    };
    need("game", head.contains("game") && head["game"].is_string(), "the game's version");
    s.game = head["game"].get<std::string>();
    if (s.game != PULP_VERSION)
        Bad(file, lineNo, "recorded by pulpstreet " + s.game + ", this is " + PULP_VERSION +
                              ": another version plays the same inputs differently");
    // A parsed number is unsigned only when it is whole and not negative, so -1 and 1.5 are both
    // refused.
    need("seed", head.contains("seed") && head["seed"].is_number_unsigned(), "a whole number");
    s.seed = head["seed"].get<std::uint64_t>();
    need("scene", head.contains("scene") && head["scene"].is_string() && !head["scene"].get<std::string>().empty(),
         "a scene's name");
    s.level.scene = head["scene"].get<std::string>();
    // Only the range is checked here. Whether the game has the level comes out when StartLevel
    // loads it.
    need("level", head.contains("level") && head["level"].is_number_integer() && head["level"].get<int>() >= 1 &&
                      head["level"].get<int>() <= kMostLevels,
         "a level number");
    s.level.level = head["level"].get<int>();
    need("difficulty", head.contains("difficulty") && head["difficulty"].is_number_integer() &&
                           head["difficulty"].get<int>() >= 0 && head["difficulty"].get<int>() <= 3,
         "0 to 3");
    s.level.difficulty = head["difficulty"].get<int>();
    need("fighter", head.contains("fighter") && head["fighter"].is_string(), "a template path (or empty)");
    s.level.fighter = head["fighter"].get<std::string>();
    // The values inside are not looked at yet; RestoreSaves refuses the kinds a store cannot hold.
    need("saved", head.contains("saved") && head["saved"].is_object(), "an object of saved values");
    s.saved = head["saved"];
    need("plain", head.contains("plain") && head["plain"].is_object(), "an object of saved values");
    s.plain = head["plain"];

    bool ended = false;
    // A line of controls must lie above this and a click may equal it. So the first controls can
    // be for tick 1 at the earliest, while a click may come after tick 0.
    std::int64_t lastTick = 0;
    // The running state that each line of controls changes. It starts with nothing held, which is
    // also what the recorder's first line is measured against.
    ReplayControls now{{}, {}, 0.0f};
    while (std::getline(in, text)) {
        ++lineNo;
        // The newline that closes the "end" line is fine, but a blank line after it is refused
        // too.
        if (ended) Bad(file, lineNo, "more after the \"end\" line");
        const Json line = parse("line");
        if (line.contains("end")) {
            // The end may equal the last tick: after a line for tick 10, an end of 10 passes and 9
            // does not.
            if (!line["end"].is_number_integer() || line["end"].get<std::int64_t>() < lastTick)
                Bad(file, lineNo, "\"end\" must be the tick count, at least the last tick recorded");
            r.ticks_ = line["end"].get<std::int64_t>();
            ended = true;
            continue;
        }
        if (line.contains("click")) {
            if (!line["click"].is_string() || line["click"].get<std::string>().empty() || line.size() != 2 ||
                !line.contains("after") || !line["after"].is_number_integer())
                Bad(file, lineNo, "a click is a button's path and the tick it came \"after\"");
            const std::int64_t after = line["after"].get<std::int64_t>();
            // Several clicks may follow the same tick. Once a click after tick 5 is read, the next
            // controls must be for tick 6 or later, since those of tick 5 were read before the
            // click.
            if (after < lastTick) Bad(file, lineNo, "a click after tick " + std::to_string(after) + " comes after tick " + std::to_string(lastTick));
            lastTick = after;
            r.clicks_.emplace_back(after, line["click"].get<std::string>());
            continue;
        }
        if (!line.contains("tick") || !line["tick"].is_number_integer())
            Bad(file, lineNo, "a line of controls needs its \"tick\"");
        const std::int64_t tick = line["tick"].get<std::int64_t>();
        if (tick <= lastTick) Bad(file, lineNo, "tick " + std::to_string(tick) + " comes after tick " + std::to_string(lastTick));
        lastTick = tick;
        for (const auto& [key, value] : line.items()) {
            if (key == "tick") continue;
            // ChangeLine never puts one key in both lists, so for its lines it does not matter
            // which list is applied first.
            if (key == "down" || key == "up") {
                if (!value.is_array()) Bad(file, lineNo, "\"" + key + "\" must be a list of keys");
                for (const Json& name : value) {
                    // An entry that is not a string ends up as an unknown key as well.
                    const auto code = name.is_string() ? KeyCodeFromName(name.get<std::string>()) : std::nullopt;
                    if (!code) Bad(file, lineNo, "unknown key " + name.dump());
                    if (key == "down")
                        now.held.insert(*code);
                    else
                        now.held.erase(*code);
                }
            } else if (key == "axes") {
                if (!value.is_object()) Bad(file, lineNo, "\"axes\" must map axis names to values");
                for (const auto& [axis, v] : value.items()) {
                    if (!v.is_number() || v.get<float>() < -1.0f || v.get<float>() > 1.0f)
                        Bad(file, lineNo, "axis \"" + axis + "\" must be from -1 to 1");
                    // Keeps the rule of ReadControls that an axis at rest is not in the map.
                    if (v.get<float>() == 0.0f)
                        now.axes.erase(axis);
                    else
                        now.axes.insert_or_assign(axis, v.get<float>());
                }
            } else if (key == "aspect") {
                // 0 is allowed: it means there was no camera, and Apply then leaves the cameras
                // alone.
                if (!value.is_number() || value.get<float>() < 0.0f || value.get<float>() > 100.0f)
                    Bad(file, lineNo, "\"aspect\" must be the camera's width over height");
                now.aspect = value.get<float>();
            } else {
                // A key passed over here would be a change the replay silently fails to play.
                Bad(file, lineNo, "unknown key \"" + key + "\"");
            }
        }
        // The whole state is stored, not the difference, so Apply can pass several changes at once
        // and keep just the last.
        r.changes_.push_back({tick, now});
    }
    // The loop ends the same way at the end of the file and on a read error. This test comes
    // first, or a read error would be reported as a recording cut short.
    if (in.bad()) Bad(file, lineNo, std::string("cannot read the recording: ") + std::strerror(errno));
    if (!ended) Bad(file, lineNo, "cut short: the \"end\" line is missing (was the recording interrupted?)");
    return r;
}

// With changes at ticks 1 and 5, ticks 2 to 4 get the state of tick 1 again and tick 5 takes the
// second one. The cursor never moves back, so playing again from the start needs a fresh Replay.
void Replay::Apply(std::int64_t tick, Engine& engine) {
    while (next_ < changes_.size() && changes_[next_].tick <= tick) now_ = changes_[next_++].controls;
    engine.input().Restore(now_.held, now_.axes);
    // The recording read the aspect of the first camera, but it is set on every camera of the
    // scene's RenderWorld.
    if (now_.aspect > 0.0f)
        if (Scene* scene = engine.scene())
            if (RenderWorld* world = scene->FindSystem<RenderWorld>())
                for (Camera* c : world->cameras()) c->aspect = now_.aspect;
}

// Clicks of the same tick go in file order, and the scene is asked for anew each time, so a click
// finds what the one before it left. A button that is not there costs a warning; the cursor still
// moves on and the run continues.
void Replay::ClickAfter(std::int64_t tick, Engine& engine) {
    for (; nextClick_ < clicks_.size() && clicks_[nextClick_].first <= tick; ++nextClick_) {
        const std::string& path = clicks_[nextClick_].second;
        Object* object = engine.scene() ? engine.scene()->Find(path) : nullptr;
        UIButton* button = object ? object->GetComponent<UIButton>() : nullptr;
        if (button)
            button->Click();
        else
            Log::Warning("replay: no button \"" + path + "\" to click after tick " + std::to_string(tick));
    }
}

// ---- what the command line may not change ----

std::string ReplayConflict(const Options& o, const ReplayStart& s) {
    auto differs = [](const std::string& option, const std::string& given, const std::string& recorded) {
        return "option '" + option + " " + given + "' conflicts with the recording, made with " + recorded +
               "; the seed, level, difficulty and fighter of a replay come from its file";
    };
    // Any number can be a seed, so a flag tells whether one was given. A level counts as given
    // above 0, a difficulty from 0 up, and a name when it is not empty. The first conflict found
    // is the one returned.
    if (o.seedGiven && o.seed != s.seed) return differs("--seed", std::to_string(o.seed), std::to_string(s.seed));
    if (o.level > 0 && o.level != s.level.level)
        return differs("--level", std::to_string(o.level), "level " + std::to_string(s.level.level));
    if (o.difficulty >= 0 && o.difficulty != s.level.difficulty)
        return differs("--difficulty", std::to_string(o.difficulty), "difficulty " + std::to_string(s.level.difficulty));
    if (!o.fighter.empty() && o.fighter != s.level.fighter)
        return differs("--fighter", o.fighter, s.level.fighter.empty() ? "the default fighter" : s.level.fighter);
    if (!o.scene.empty() && o.scene != s.level.scene)
        return differs("--scene", o.scene, "scene " + s.level.scene);
    // These three conflict with a replay whatever the recording holds.
    if (o.bot) return "options '--bot' and '--replay' conflict: the recording plays the player's side";
    if (!o.scenario.empty()) return "options '--scenario' and '--replay' conflict";
    if (!o.record.empty()) return "options '--record' and '--replay' conflict";
    return {};
}

// ---- starting a recorded or recording run ----

int LoadReplay(const Options& options, std::optional<Replay>& replay, std::optional<ScratchSaveFolder>& scratch) {
    try {
        replay = Replay::Load(options.replay);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return kExitContent;
    }
    // The replay is already filled when a conflict is found, so callers must go by the exit code
    // and not by whether `replay` has a value. The scratch folder comes last, so a bad file or a
    // conflict makes none.
    if (const std::string conflict = ReplayConflict(options, replay->start()); !conflict.empty()) {
        std::cerr << "pulpstreet: " << conflict << "\n";
        return kExitUsage;
    }
    // A replay starts from the recording's saves and never touches the player's.
    if (scratch.emplace("replay").path().empty()) {
        std::cerr << "pulpstreet: cannot make a save folder for the replay in " << std::filesystem::temp_directory_path().string()
                  << "\n";
        return kExitSave;
    }
    return kExitOk;
}

void StartReplay(Engine& engine, SaveData& saves, const Replay& replay, const std::string& file) {
    RestoreSaves(saves, replay.start(), file);
    // Asked before StartLevel so that the error names the recording and its scene field.
    if (const std::string problem = MissingSceneProblem(engine.resources(), replay.start().level.scene); !problem.empty())
        throw ContentError(file, "line 1/scene", problem);
    StartLevel(engine, replay.start().level);
}

// Must run before the level changes any saved value, as the snapshot takes what the stores hold at
// this moment.
bool OpenRecording(ReplayRecorder& recorder, const Options& options, SaveData& saves, std::string& error) {
    ReplayStart start;
    start.seed = options.seed;
    start.level = LevelFromOptions(options);
    SnapshotSaves(saves, start);
    return recorder.Open(options.record, start, error);
}

// ---- saves ----

void SnapshotSaves(SaveData& saves, ReplayStart& start) {
    // Json keeps its own copy, so what the run saves later does not alter the snapshot.
    start.saved = Json(saves.protectedStore().Values());
    start.plain = Json(saves.plain().Values());
}

void RestoreSaves(SaveData& saves, const ReplayStart& start, const std::string& file) {
    // The JSON kind picks the setter: 3 goes in as an int and 3.0 as a float, while true, null,
    // lists and objects are refused. Nothing is cleared first, so a key the store has and the
    // recording lacks stays; a fresh scratch folder avoids such leftovers.
    auto put = [&](ValueStore& store, const Json& values, const char* field) {
        for (const auto& [key, v] : values.items()) {
            if (v.is_number_integer())
                store.SetInt(key, v.get<int>());
            else if (v.is_number_float())
                store.SetFloat(key, v.get<float>());
            else if (v.is_string())
                store.SetString(key, v.get<std::string>());
            else
                throw ContentError(file, std::string("line 1/") + field + "/" + key, "a saved value is a number or a string");
        }
        // Not reached when a value is refused. The protected store is saved before the plain one
        // is filled, so a bad plain value leaves the first already written.
        store.Save();
    };
    put(saves.protectedStore(), start.saved, "saved");
    put(saves.plain(), start.plain, "plain");
}

}  // namespace pulp
