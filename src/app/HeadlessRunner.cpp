#include "app/HeadlessRunner.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "app/Bot.h"
#include "app/LevelSession.h"
#include "app/Replay.h"
#include "app/SaveData.h"
#include "app/StateHash.h"
#include "control/EnemyControl.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "level/LevelRank.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"

namespace pulp {

int HeadlessRunner::Run(std::ostream& out) {
    Log::SetVerbose(options_.verbose);
    const auto wallStart = std::chrono::steady_clock::now();
    // A replay brings its own seed, level and saves (a folder of its own,
    // filled with the recording's values); the command line may not say otherwise.
    std::optional<Replay> replay;
    std::optional<ScratchSaveFolder> scratch;
    if (!options_.replay.empty())
        if (const int code = LoadReplay(options_, replay, scratch); code != kExitOk) return code;
    const std::uint64_t seed = replay ? replay->start().seed : options_.seed;
    Engine engine(Resources::FindRoot(options_.assetsDir, options_.programPath), seed);
    SaveData saves(replay ? scratch->path() : std::filesystem::path(options_.saveDir));
    engine.bindings().Load(saves.plain());  // the controls panel shows what is saved

    const std::string sceneName = replay ? replay->start().level.scene : ChooseFirstScene(options_).name;
    ReplayRecorder recorder;
    try {
        if (replay) {
            StartReplay(engine, saves, *replay, options_.replay);
        } else {
            if (!options_.record.empty()) {
                if (!ChooseFirstScene(options_).level) {
                    std::cerr << "pulpstreet: --record records a level; scene " << sceneName << " is not built as one\n";
                    return kExitUsage;
                }
                std::string error;
                if (!OpenRecording(recorder, options_, saves, error)) {
                    std::cerr << "pulpstreet: " << error << "\n";
                    return kExitSave;
                }
            }
            StartFromOptions(engine, options_);
        }
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return kExitContent;
    }
    if (options_.listObjects) {
        for (Object* o : engine.scene()->roots()) {
            Json line = {{"name", o->name()}, {"active", o->activeInHierarchy()}};
            Json types = Json::array();
            for (const auto& c : o->components()) types.push_back(std::string(c->TypeName()));
            line["components"] = types;
            out << line.dump() << "\n";
        }
        out.flush();
        return kExitOk;
    }

    GamePlayManager* manager = engine.scene()->FindComponent<GamePlayManager>(true);
    Bot bot(options_.seed, options_.botSkill);
    // The bot's hands move once per tick, like a player's; the end of the
    // level is looked for after every tick, so a run stops on the same tick
    // whatever the display frame time.
    if (options_.bot && !replay) engine.SetTickHook([&] { bot.Drive(engine); });
    if (replay)
        engine.SetInputHook([&] { replay->Apply(engine.time().frameCount, engine); });
    else if (recorder.open())
        engine.SetInputHook([&] { recorder.Record(engine.time().frameCount, ReadControls(engine)); });
    std::string result = "timeout";
    bool over = false;
    StateHash states;
    // How often each side seized someone or lifted something: entries into GRAB and LIFT.
    struct Moves {
        std::map<const CharacterControl*, AnimStates> last;
        int playerGrabs = 0, playerLifts = 0, enemyGrabs = 0, enemyLifts = 0;
        void See(const CharacterControl& f) {
            auto [it, fresh] = last.try_emplace(&f, f._state);
            if (!fresh && it->second != f._state) {
                if (f._state == AnimStates::GRAB) ++(f.IsPlayer() ? playerGrabs : enemyGrabs);
                if (f._state == AnimStates::LIFT) ++(f.IsPlayer() ? playerLifts : enemyLifts);
            }
            it->second = f._state;
        }
    } moves;
    engine.SetAfterTickHook([&] {
        if (engine.scene()) states.AfterTick(*engine.scene(), engine.time().frameCount);
        if (manager) {
            if (manager->_playerControl && manager->_playerControl->_characterControl)
                moves.See(*manager->_playerControl->_characterControl);
            for (const EnemyControl* e : manager->_activeEnemies)
                if (e->_characterControl) moves.See(*e->_characterControl);
        }
        // A replay lasts as long as its recording; --max-seconds may only cut it short.
        if ((!replay || options_.maxSecondsGiven) && engine.time().time + 1e-9 >= options_.maxSeconds) over = true;
        if (replay && replay->finished(engine.time().frameCount)) over = true;
        if (replay && !over) replay->ClickAfter(engine.time().frameCount, engine);
        // The level is over once its end panel would open.
        if (manager && manager->_levelCompleted) {
            result = "completed";
            over = true;
        } else if (manager && manager->_gameOver && !engine.scene()->timedCalls().IsPending(manager, "GameOver") &&
                   manager->_playerControl && manager->_playerControl->_characterControl &&
                   manager->_playerControl->_characterControl->_state == AnimStates::DEATH) {
            result = "game_over";
            over = true;
        }
        if (over) engine.StopTicks();
    });
    while (!engine.quitRequested() && !over) {
        if (options_.maxFrames >= 0 && engine.time().displayFrames >= options_.maxFrames) break;
        engine.Frame(options_.frameTime);
    }
    engine.SetTickHook({});
    engine.SetAfterTickHook({});
    engine.SetInputHook({});
    // Bad content met mid-level stopped the game on that tick: no summary of a half-played run.
    if (!engine.failure().empty()) {
        Log::Error(engine.failure());
        return kExitContent;
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json summary = Json::object();
    // Ticks, not display frames: the same game at any --frame-time prints the same summary.
    summary["frames"] = engine.time().frameCount;
    summary["game_seconds"] = engine.time().time;
    summary["wall_seconds"] = wall;
    summary["seed"] = seed;
    summary["state_hash"] = states.hex();
    summary["scene"] = engine.scene() ? engine.scene()->name() : sceneName;
    if (manager) {
        const int difficulty = DataFunctions::StoredDifficulty();
        summary["level"] = manager->_currentLevel;
        summary["difficulty"] = difficulty;
        summary["enemies_total"] = manager->_allEnemieCount;
        summary["orange_budget"] = manager->_levelOrangeCount;
        const CharacterControl* player =
            manager->_playerControl ? manager->_playerControl->_characterControl : nullptr;
        summary["player_health"] = player ? player->_currentHealth : 0.0f;
        summary["result"] = result;
        summary["enemies_defeated"] = manager->_allEnemieCount - manager->_currentEnemieCount;
        summary["oranges_collected"] = manager->_collectedOranges;
        summary["longest_combo"] = manager->_combos.longest();
        summary["damage_taken"] = manager->_damageTaken;
        if (manager->_levelCompleted) {
            summary["rank"] = std::string(RankLetter(manager->_rank.rank));
            summary["rank_points"] = manager->_rank.total;
        }
        summary["player_grabs"] = moves.playerGrabs;
        summary["player_lifts"] = moves.playerLifts;
        summary["enemy_grabs"] = moves.enemyGrabs;
        summary["enemy_lifts"] = moves.enemyLifts;
        // What the disk holds, read afresh: a save that failed must not show up as progress.
        // Quietly: whatever is wrong with the files was said when they were loaded or saved.
        ProtectedStore onDisk(saves.protectedStore().File(), saves.protectedStore().KeyFile());
        const Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
        onDisk.Load();
        Log::SetSink(previous);
        summary["total_oranges"] = onDisk.GetInt(std::string(Config::PP_Orange_Count));
        summary["unlocked_level"] = onDisk.GetInt(Config::UnlockedLevelKey(difficulty));
    }
    const int failedSaves = saves.protectedStore().FailedSaves() + saves.plain().FailedSaves();
    if (failedSaves > 0) {
        summary["saves_failed"] = true;
        summary["save_error"] = saves.protectedStore().FailedSaves() > 0 ? saves.protectedStore().LastSaveError()
                                                                          : saves.plain().LastSaveError();
    }
    // The recording ends where the run did, so a replay stops on the same tick.
    std::string recordError;
    const bool recorded = recorder.Finish(engine.time().frameCount, recordError);
    out << summary.dump() << std::endl;
    if (!recorded) std::cerr << "pulpstreet: " << recordError << "\n";
    return failedSaves > 0 || !recorded ? kExitSave : kExitOk;
}

}  // namespace pulp
