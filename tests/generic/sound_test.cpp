/*
 * Follows the music service from option and poll countdown to the samples that reach the audio
 * device. Each test gets its own directory of tiny tune files whose sample value names the tune,
 * so the last recorded sample shows which file played. Polls of service_music drive start, end of
 * file and restart, while ProgramState supplies the option and the directory.
 */
#include "generic/sound.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace vb {
namespace {

namespace fs = std::filesystem;

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-music-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer, and root
        // can take the name just after the call.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        fs::create_directories(root / "MUSIC30");
        // Each tune holds one sample, its own index + 1, then a second block.
        for (int i = 0; i < ERA_TUNES; ++i) write_tune(std::string(ERA_TUNE_FILES[i]), static_cast<std::int16_t>(i + 1));
        write_tune("theme.raw", 99);
        state.cd_root = root;
        state.system = std::make_unique<SystemRecord>();
        state.system->music = 1;
        start_digital_sound(sound, &audio);
    }
    void TearDown() override { fs::remove_all(root); }
    void write_tune(const std::string& name, std::int16_t value) {
        std::ofstream out(root / "MUSIC30" / name, std::ios::binary);
        // The low byte goes first: 99 is written as 0x63 0x00.
        for (int i = 0; i < 3; ++i) out.put(static_cast<char>(value & 0xFF)).put(static_cast<char>(value >> 8));
    }
    // Returns 0 when nothing was recorded, a value that no tune file here uses.
    std::int16_t last_sample() const { return audio.recorded().empty() ? 0 : audio.recorded().back(); }

    fs::path root;
    ProgramState state;
    RecordingAudio audio;  // no clock: every queued buffer plays at once
    // Declared after audio, whose address it is started with, so it is destroyed before the
    // device.
    Sound sound;
};

TEST_F(Music, FirstTuneStartsAfterTheStartCountdown) {
    for (int i = 0; i < MUSIC_START_POLLS; ++i) service_music(sound, state);
    EXPECT_FALSE(sound.playing);
    service_music(sound, state);
    EXPECT_TRUE(sound.playing);
    EXPECT_EQ(last_sample(), 1);  // tune 0
}

TEST_F(Music, TheMusicKeyTwicePlaysTheNextTune) {
    play_era_tune(sound, state, 0);
    // Off: stop. On: the next tune.
    state.system->music = 0;
    stop_music(sound);
    state.system->music = 1;
    play_next_era_tune(sound, state);
    EXPECT_TRUE(sound.playing);
    // Stopping keeps the index at 0, so the next tune is 1 and its sample is 2.
    EXPECT_EQ(sound.tune, 1);
    EXPECT_EQ(last_sample(), 2);
    // While a tune plays only the index moves on.
    play_next_era_tune(sound, state);
    EXPECT_EQ(sound.tune, 2);
    EXPECT_EQ(last_sample(), 2);
}

TEST_F(Music, AFinishedTuneStartsAgainAfter10000Polls) {
    play_era_tune(sound, state, 0);
    service_music(sound, state);  // end of file: stops
    EXPECT_FALSE(sound.playing);
    EXPECT_EQ(sound.countdown, MUSIC_RESTART_POLLS);
    // The stream count shows a start that the playing flag alone could miss, because here a tune
    // can begin and end within two polls.
    const int streams = audio.streams_started();
    for (int i = 0; i < MUSIC_RESTART_POLLS; ++i) service_music(sound, state);
    EXPECT_EQ(audio.streams_started(), streams);
    service_music(sound, state);
    EXPECT_TRUE(sound.playing);
    EXPECT_EQ(sound.tune, 0);  // the same tune again
    EXPECT_EQ(audio.streams_started(), streams + 1);
}

TEST_F(Music, OptionOffNeverStartsAndStopsTheCountdown) {
    state.system->music = 0;
    for (int i = 0; i < 500; ++i) service_music(sound, state);
    EXPECT_FALSE(sound.playing);
    // With the option off, polls leave the countdown at its full start value.
    EXPECT_EQ(sound.countdown, MUSIC_START_POLLS);
    play_next_era_tune(sound, state);
    EXPECT_FALSE(sound.playing);
    // The title theme plays whatever the option says.
    play_title_tune(sound, state, "theme.raw");
    EXPECT_EQ(last_sample(), 99);
}

TEST_F(Music, OneStreamAtATimeAndSilentWithoutADevice) {
    const int slot = open_stream_sample(sound, root / "MUSIC30" / "1800.raw");
    EXPECT_EQ(slot, 2);  // the highest free slot
    EXPECT_EQ(open_stream_sample(sound, root / "MUSIC30" / "1920.raw"), NO_SOUND_SLOT);
    // The slot must be free again before the next line; otherwise the open stream alone would
    // explain the refusal of the missing file.
    close_stream_sample(sound, slot);
    EXPECT_EQ(open_stream_sample(sound, root / "MUSIC30" / "missing.raw"), NO_SOUND_SLOT);

    Sound silent;
    NoAudio none;
    start_digital_sound(silent, &none);
    // The option in state is still 1 and the tune file exists, so the device is what keeps this
    // silent.
    play_era_tune(silent, state, 0);
    EXPECT_FALSE(silent.playing);
    for (int i = 0; i < 200; ++i) service_music(silent, state);
    EXPECT_FALSE(silent.playing);
}

}  // namespace
}  // namespace vb
