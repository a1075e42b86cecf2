// The sound-effect and music players follow the player's sound and music
// settings, on real saved data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/SaveData.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "presentation/GiveMeTheMusic.h"
#include "presentation/MakeNoise.h"

namespace {

namespace fs = std::filesystem;

class SoundSettingsTest : public ::testing::Test {
protected:
    SoundSettingsTest() {
        // Clears what an earlier process with the same pid may have left, so "never stored" really
        // holds when a test starts.
        fs::remove_all(folder_);
        saves_ = std::make_unique<pulp::SaveData>(folder_);
        engine_.NewScene("Level");
    }
    ~SoundSettingsTest() override {
        // Leaves the scene while the save data still exists, so its sound players are not left
        // running without settings. The folder goes last, after the object that uses it.
        engine_.NewScene("gone");
        saves_.reset();
        fs::remove_all(folder_);
    }
    pulp::Audio& audio() { return engine_.audio(); }
    MakeNoise* Effects(float sfxVolume) {
        auto* noise = engine_.scene()->CreateObject("Sound")->AddComponent<MakeNoise>();
        noise->sfxVolume = sfxVolume;
        return noise;
    }

    fs::path folder_ = fs::temp_directory_path() / ("pulp-sound-settings-" + std::to_string(::getpid()));
    std::unique_ptr<pulp::SaveData> saves_;
    pulp::Engine engine_{PULP_TEST_DATA "/assets"};
};

TEST_F(SoundSettingsTest, EffectsPlayAtTheirVolumeTimesTheSoundSettingAndNotAtAllWhenItIsOff) {
    const struct {
        const char* what;
        int stored;  // -1: never stored
        bool heard;
    } cases[] = {{"never set: on", -1, true}, {"on", 1, true}, {"off", 0, false}};
    // The same save data serves the whole loop and nothing clears the setting, so the case that
    // stores nothing has to run first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine_.NewScene("Level");
        if (c.stored >= 0) DataFunctions::SaveData(Config::PP_Sound, c.stored);
        MakeNoise* noise = Effects(0.8f);
        // The count runs on across the cases, so each one compares against its own start.
        const auto before = audio().totalPlays();
        noise->PlaySFX("Pick");
        EXPECT_EQ(audio().totalPlays() - before, c.heard ? 1 : 0);
        // The full 0.8 comes back, so the entry's own volume and the setting both count as 1 here.
        if (c.heard) EXPECT_FLOAT_EQ(audio().history().back().volume, 0.8f);
    }
}

TEST_F(SoundSettingsTest, SwitchingSoundOffSilencesEveryVoiceAndOnTakesEffectWithTheNextEffect) {
    DataFunctions::SaveData(Config::PP_Sound, 1);
    MakeNoise* noise = Effects(0.8f);
    noise->PlaySFX("Pick");
    const int voice = audio().history().back().voice;
    EXPECT_FLOAT_EQ(audio().VolumeOf(voice), 0.8f);

    DataFunctions::SaveData(Config::PP_Sound, 0);
    // The stored setting reaches a voice that already sounds through this call.
    noise->ChangeVolumeImmediate();
    EXPECT_EQ(audio().VolumeOf(voice), 0.0f);
    DataFunctions::SaveData(Config::PP_Sound, 1);
    noise->ChangeVolumeImmediate();
    EXPECT_EQ(audio().VolumeOf(voice), 0.0f) << "what was silenced stays silent";
    noise->PlaySFX("Pick");
    EXPECT_FLOAT_EQ(audio().VolumeOf(audio().history().back().voice), 0.8f);
}

TEST_F(SoundSettingsTest, MusicAtZeroKeepsPlayingSoSwitchingItOnResumesTheTrack) {
    DataFunctions::SaveData(Config::PP_Music, 0);
    auto* music = engine_.scene()->CreateObject("Music")->AddComponent<GiveMeTheMusic>();
    music->PlayMusic("Game");
    EXPECT_TRUE(audio().IsPlaying(music->voice()));
    EXPECT_EQ(audio().VolumeOf(music->voice()), 0.0f);
    // The track's volume before the setting is applied. It stays 0.75 while the voice is at 0,
    // which is where the 0.75 after switching on comes from.
    EXPECT_FLOAT_EQ(music->currentSourceVolume, 0.75f);

    // Taken after the first start, so equality at the end rules out a restart by the volume change
    // as well as by the repeated request.
    const auto plays = audio().totalPlays();
    DataFunctions::SaveData(Config::PP_Music, 1);
    music->ChangeVolumeImmediate();
    EXPECT_FLOAT_EQ(audio().VolumeOf(music->voice()), 0.75f);
    music->PlayMusic("Game");
    EXPECT_EQ(audio().totalPlays(), plays) << "the same track goes on";
}

}  // namespace
