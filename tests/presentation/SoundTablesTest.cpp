// The sound players' tables: which entry, which voice, which clip, at what
// volume, on the recording backend and on one whose sounds last until stopped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/SaveData.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "presentation/GiveMeTheMusic.h"
#include "presentation/MakeNoise.h"

namespace {

namespace fs = std::filesystem;

// A device whose sounds go on until stopped or finished by the test, so voices can be busy.
class HeldVoices : public pulp::AudioBackend {
public:
    // The audio side owns the backend itself, so the test shares this part with it to look at the
    // calls and to change what counts as playing.
    struct State {
        // A test writes false here to let a sound run out by itself, which leaves the stop count
        // alone.
        std::map<int, bool> playing;
        std::map<int, int> stops;
        std::vector<bool> pauses;  // every SetPaused the device was given
        std::map<int, std::pair<std::string, float>> plays;  // each voice's last clip and volume
    };
    explicit HeldVoices(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Playing over a busy voice replaces its record without counting a stop, so a sound laid over
    // another can be told from one that was stopped first.
    void Play(int voice, const std::string& clip, float volume, bool) override {
        state_->playing[voice] = true;
        state_->plays[voice] = {clip, volume};
    }
    void Stop(int voice) override {
        state_->playing[voice] = false;
        ++state_->stops[voice];
    }
    // Ignored, so the volume kept in plays is the one the voice was started with.
    void SetVolume(int, float) override {}
    // A voice that was not played yet has no entry and counts as idle.
    bool IsPlaying(int voice) const override {
        auto it = state_->playing.find(voice);
        return it != state_->playing.end() && it->second;
    }
    void SetPaused(bool paused) override { state_->pauses.push_back(paused); }

private:
    std::shared_ptr<State> state_;
};

// Builds a table entry in memory with made-up clip names and leaves the clips' lengths unset. No
// sound file is needed for it.
AudioClips Entry(std::string name, std::vector<std::string> clips, float volume = 1.0f, bool loop = false) {
    AudioClips e;
    e.name = std::move(name);
    e.clip = std::move(clips);
    e.volume = volume;
    e.loop = loop;
    return e;
}

class SoundTablesTest : public ::testing::Test {
protected:
    SoundTablesTest() {
        fs::remove_all(folder_);
        saves_ = std::make_unique<pulp::SaveData>(folder_);
        engine_.NewScene("Level");
    }
    // The scene with its players goes first, then the save data they read, then the folder on
    // disk.
    ~SoundTablesTest() override {
        engine_.NewScene("gone");
        saves_.reset();
        fs::remove_all(folder_);
    }
    pulp::Audio& audio() { return engine_.audio(); }
    // Called without a table, the player has an empty list of its own and turns to the bank
    // instead.
    MakeNoise* Effects(std::vector<AudioClips> table = {}) {
        auto* noise = engine_.scene()->CreateObject("Sound")->AddComponent<MakeNoise>();
        noise->AudioList = std::move(table);
        return noise;
    }
    GiveMeTheMusic* Music(std::vector<AudioClips> table = {}) {
        auto* music = engine_.scene()->CreateObject("Music")->AddComponent<GiveMeTheMusic>();
        music->AudioList = std::move(table);
        return music;
    }
    // Swaps the device and hands back its state. It has to be called before the sounds whose
    // voices should stay busy, and a second call starts with a fresh state.
    std::shared_ptr<HeldVoices::State> HoldSounds() {
        auto state = std::make_shared<HeldVoices::State>();
        audio().SetBackend(std::make_unique<HeldVoices>(state));
        return state;
    }

    fs::path folder_ = fs::temp_directory_path() / ("pulp-sound-tables-" + std::to_string(::getpid()));
    std::unique_ptr<pulp::SaveData> saves_;
    // The fixed seed lets a second engine built with the same 7 draw the same random numbers.
    pulp::Engine engine_{PULP_TEST_DATA "/assets", 7};
};

TEST_F(SoundTablesTest, AnEffectPlaysItsEntryAtTheEntryVolumeTimesTheOverallVolumeAndTheSetting) {
    MakeNoise* noise = Effects({Entry("Pick", {"p.wav"}, 0.5f), Entry("Alarm", {"a.wav"}, 1.0f, true),
                                Entry("Twice", {"t1.wav"}, 0.2f), Entry("Twice", {"t2.wav"}, 0.4f), Entry("Empty", {})});
    noise->sfxVolume = 0.8f;
    // The volume is entry times overall: Pick gives 0.5 * 0.8 = 0.4, and the second Twice entry
    // gives 0.4 * 0.8 = 0.32.
    const struct {
        const char* name;
        std::vector<std::string> clips;  // the plays it makes, in order
        float volume;                    // of the last one
        bool loop;
    } cases[] = {
        {"Pick", {"p.wav"}, 0.4f, false},
        {"Alarm", {"a.wav"}, 0.8f, true},
        {"Twice", {"t1.wav", "t2.wav"}, 0.32f, false},  // every entry of the name plays
        {"Nowhere", {}, 0.0f, false},                   // in no table: nothing
        {"pick", {}, 0.0f, false},                      // names are exact
        {"Empty", {}, 0.0f, false},                     // an entry without clips has nothing to play
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = audio().totalPlays();
        noise->PlaySFX(c.name);
        ASSERT_EQ(audio().totalPlays() - before, static_cast<std::int64_t>(c.clips.size()));
        const auto& history = audio().history();
        for (std::size_t i = 0; i < c.clips.size(); ++i) {
            // Counts back from the end of the history, which still holds the earlier cases. With
            // two clips, i = 0 reads the last but one event and i = 1 the last.
            const pulp::AudioEvent& e = history[history.size() - c.clips.size() + i];
            EXPECT_EQ(e.name, c.name) << "the name asked for is what is recorded";
            EXPECT_EQ(e.clip, c.clips[i]);
        }
        // A case that plays nothing would find the previous case's event at the back.
        if (!c.clips.empty()) {
            EXPECT_FLOAT_EQ(history.back().volume, c.volume);
            EXPECT_EQ(history.back().loop, c.loop);
        }
    }
    DataFunctions::SaveData(Config::PP_Sound, 0);
    const auto before = audio().totalPlays();
    noise->PlaySFX("Pick");
    EXPECT_EQ(audio().totalPlays(), before) << "sound off: nothing starts";
}

TEST_F(SoundTablesTest, EachPlayChoosesOneOfTheEntrysClipsAtRandom) {
    MakeNoise* noise = Effects({Entry("Hit", {"h1.wav", "h2.wav", "h3.wav"})});
    std::map<std::string, int> chosen;
    for (int i = 0; i < 300; ++i) {
        noise->PlaySFX("Hit");
        ++chosen[audio().history().back().clip];
    }
    ASSERT_EQ(chosen.size(), 3u) << "every clip comes up, and nothing else";
    // An even choice gives about 100 plays per clip, so 50 leaves wide room for chance while still
    // catching a clip that is hardly chosen.
    for (const auto& [clip, count] : chosen) EXPECT_GT(count, 50) << clip;
    EXPECT_EQ(noise->played().back(), "Hit");
}

// The clip draws come from the sound side's generator: a seed plays the same
// game whatever was heard.
TEST_F(SoundTablesTest, PlayingSoundsLeavesTheGamesRandomSequenceAlone) {
    // The control: same seed, but no sound is played on it. One extra draw taken from the game's
    // generator by a sound would shift engine_'s numbers against this one.
    pulp::Engine quiet(PULP_TEST_DATA "/assets", 7);
    MakeNoise* noise = Effects({Entry("Hit", {"h1.wav", "h2.wav", "h3.wav"})});
    GiveMeTheMusic* music = Music({Entry("Game", {"g1.wav", "g2.wav"}, 1.0f, true)});
    for (int round = 0; round < 20; ++round) {
        noise->PlaySFX("Hit");
        music->PlayMusic("Game");
        EXPECT_EQ(engine_.random().Range(0, 1000000), quiet.random().Range(0, 1000000)) << "round " << round;
    }
    std::set<std::string> clips;
    for (const auto& e : audio().history()) clips.insert(e.clip);
    // There are five clips in the two tables. Four different ones mean at least two of Hit's three
    // were drawn, so the comparison above was made while clips were really being chosen.
    EXPECT_GE(clips.size(), 4u) << "the draws did happen";
}

TEST_F(SoundTablesTest, VoicesGoToTheIdleOrTheSameSoundAndTheEleventhSoundLayersOnVoiceZero) {
    // With sounds that do not end by themselves, the ten plays below find no voice to reuse and
    // must spread over ten.
    auto held = HoldSounds();
    std::vector<AudioClips> table;
    for (int i = 0; i < 11; ++i) table.push_back(Entry("S" + std::to_string(i), {"s.wav"}));
    MakeNoise* noise = Effects(table);
    for (int i = 0; i < 10; ++i) noise->PlaySFX("S" + std::to_string(i));
    std::set<int> voices;
    for (const auto& e : audio().history()) voices.insert(e.voice);
    ASSERT_EQ(voices.size(), 10u) << "ten sounds, ten voices";
    const int first = audio().history().front().voice;

    // All ten voices are busy and none plays S10, so neither rule for picking a voice applies and
    // the first one is taken.
    noise->PlaySFX("S10");
    EXPECT_EQ(audio().history().back().voice, first);
    EXPECT_EQ(held->stops[first], 0) << "laid over what voice 0 plays, which is not stopped";

    // The same sound again restarts on its own voice rather than doubling.
    const int third = audio().history()[2].voice;
    noise->PlaySFX("S2");
    EXPECT_EQ(audio().history().back().voice, third);
    // The device does not count a stop for a plain replay, so this one is the player stopping the
    // voice before it starts S2 again.
    EXPECT_EQ(held->stops[third], 1);

    // A finished sound frees its voice for any other after the frame's reset.
    held->playing[third] = false;
    // The player learns of the free voice with the frame, so without this step S0 could not be
    // expected to land there.
    engine_.Step(1.0f / 60.0f);
    noise->PlaySFX("S0");  // voice 0 now plays S10, so S0 sounds nowhere
    EXPECT_EQ(audio().history().back().voice, third);
}

TEST_F(SoundTablesTest, TheTrackThatPlaysGoesOnAndAnotherClipOrTrackRestarts) {
    auto held = HoldSounds();
    GiveMeTheMusic* music = Music({Entry("Menu", {"menu.wav"}, 0.8f, true), Entry("Game", {"g1.wav", "g2.wav"}, 1.0f, true),
                                   Entry("Sting", {"sting.wav"}, 0.5f, false)});
    music->musicVolume = 0.5f;
    music->PlayMusic("Menu");
    ASSERT_EQ(audio().totalPlays(), 1);
    // 0.8 of the entry times the player's 0.5.
    EXPECT_FLOAT_EQ(audio().history().back().volume, 0.4f);
    EXPECT_TRUE(audio().history().back().loop);
    music->PlayMusic("Menu");
    music->PlayMusic("Nowhere");
    EXPECT_EQ(audio().totalPlays(), 1) << "the same clip goes on; a name in no table changes nothing";
    EXPECT_EQ(music->_current, "Menu");

    // A track of two clips, asked for again and again, sometimes moves to the other clip.
    std::set<std::string> heard;
    // Each request draws a clip anew. If it is the one that plays, the track goes on; if it is the
    // other, the voice restarts with it.
    for (int i = 0; i < 40; ++i) {
        music->PlayMusic("Game");
        heard.insert(audio().ClipOf(music->voice()));
        EXPECT_EQ(audio().ClipOf(music->voice()), music->_currentClip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"g1.wav", "g2.wav"}));
    // Menu was one play and forty restarts of Game would make 41, so fewer means at least one
    // request left the track alone.
    EXPECT_LT(audio().totalPlays(), 41) << "a repeat of the playing clip is no restart";

    DataFunctions::SaveData(Config::PP_Music, 0);
    // Music that is switched off still starts the new track, at volume 0, unlike an effect, which
    // does not start at all.
    music->PlayMusic("Sting");
    EXPECT_EQ(audio().history().back().name, "Sting");
    EXPECT_FALSE(audio().history().back().loop) << "the loop flag is the entry's";
    EXPECT_EQ(audio().history().back().volume, 0.0f);
    // 0.5 of the entry times the player's 0.5, with the setting left out.
    EXPECT_FLOAT_EQ(music->currentSourceVolume, 0.25f) << "kept for when the music comes back on";
}

// The pause menu sets the time scale to 0; the window suspends the engine when
// the app goes to the background or loses focus. Both must reach the device.
TEST_F(SoundTablesTest, ThePauseMenuAndTheAppGoingAwayHoldTheDeviceStillAndResumeIt) {
    auto held = HoldSounds();
    engine_.SetTimeScale(0.0f);
    engine_.SetTimeScale(1.0f);
    engine_.SetSuspended(true);
    engine_.SetSuspended(true);  // asked every frame while away: said once
    engine_.SetSuspended(false);
    // The time scale gives the first true and false, the suspension the second pair. The repeated
    // suspension adds nothing.
    EXPECT_EQ(held->pauses, (std::vector<bool>{true, false, true, false}));

    // The engine is already away when the new device comes, so no later change would tell that
    // device to hold still.
    engine_.SetSuspended(true);
    auto later = HoldSounds();
    EXPECT_EQ(later->pauses, (std::vector<bool>{true})) << "a device put in while away starts held";
}

// The page opens its device at the first tap, when the home screen's music may already play.
TEST_F(SoundTablesTest, ADevicePutInLateHearsTheLoopsThatPlayNowAndNothingElse) {
    // The voices are driven directly here, without the players, to set up three states at once: a
    // running loop, a running one-shot and a stopped loop.
    const int music = audio().NewVoice(), effect = audio().NewVoice(), stopped = audio().NewVoice();
    audio().Play(music, "Menu", "menu.wav", 0.8f, true);
    // Changed after the start, so the new device has to get the present 0.3 and not the 0.8 the
    // loop began with.
    audio().SetVolume(music, 0.3f);
    // The last argument keeps the one-shot busy for five seconds, so it is still under way when
    // the device is swapped.
    audio().Play(effect, "Pick", "pick.wav", 1.0f, false, 5.0f);
    audio().Play(stopped, "Alarm", "alarm.wav", 1.0f, true);
    audio().Stop(stopped);
    engine_.SetTimeScale(0.0f);
    auto held = HoldSounds();
    // Compares the whole map, so a start of the one-shot or of the stopped loop would fail here
    // too.
    EXPECT_EQ(held->plays, (std::map<int, std::pair<std::string, float>>{{music, {"menu.wav", 0.3f}}}));
    EXPECT_TRUE(audio().IsPlaying(music));
    EXPECT_FALSE(audio().IsPlaying(effect)) << "a one-shot half over is not started again";
    EXPECT_EQ(held->pauses, (std::vector<bool>{true})) << "and the music waits for the resume";
}

TEST_F(SoundTablesTest, WithoutATableOfTheirOwnThePlayersShareTheBank) {
    MakeNoise* a = Effects();
    MakeNoise* b = Effects();
    // Compares addresses: two equal copies of the table would not pass.
    EXPECT_EQ(&a->Table(), &b->Table()) << "one table, loaded once";
    a->PlaySFX("NormalHit");
    ASSERT_EQ(audio().totalPlays(), 1);
    const std::string clip = audio().history().back().clip;
    // The entry has two clips and the choice is random, so either will do.
    EXPECT_TRUE(clip == "sounds/effects/High.wav" || clip == "sounds/effects/Low.wav") << clip;

    GiveMeTheMusic* music = Music();
    music->PlayMusic("Menu");
    EXPECT_EQ(audio().history().back().clip, "sounds/music/Hum.wav");
    EXPECT_EQ(audio().history().back().name, "Menu");
}

TEST_F(SoundTablesTest, WithNoBankEverySoundPlaysNothingAndTheLogSaysSoOnce) {
    pulp::LogCapture log;
    // Two rounds of two players make four requests for the missing bank, and together they may log
    // one warning.
    for (int i = 0; i < 2; ++i) {
        MakeNoise* noise = Effects();
        // Set on a player that exists already but has not played, so the bank must be looked up no
        // earlier than the first sound.
        noise->_bank = "sounds/NoSuchBank";
        noise->PlaySFX("NormalHit");
        GiveMeTheMusic* music = Music();
        music->_bank = "sounds/NoSuchBank";
        music->PlayMusic("Menu");
    }
    EXPECT_EQ(audio().totalPlays(), 0);
    EXPECT_EQ(log.WarningCount(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("sounds/NoSuchBank")) << log.Text();
}

}  // namespace
