/*
 * Checks clip names, how a clip ends, the fatal path for an absent file and the music key on the
 * main menu, using the fixture's three-frame logo as the clip.
 */
#include "main/shell/video.h"

#include "generic/sound.h"

#include <gtest/gtest.h>

#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

using Video = ShellTest;

TEST_F(Video, ClipNamesCarryTwoDigits) {
    EXPECT_EQ(clip_file_name(7), "tt07mix.smk");
    EXPECT_EQ(clip_file_name(12), "tt12mix.smk");
}

TEST_F(Video, AClipStopsOnlyOnEscAndEndsOnItsFrameCount) {
    fs::copy_file(cd / "video30" / "makerlog.smk", cd / "video30" / "tt07mix.smk");
    start(keys({' ', ' ', ' '}));
    play_numbered_clip(state, 7);
    EXPECT_EQ(last_video_frames_shown(state), 3);
    input().append(keys({ESC}));
    play_numbered_clip(state, 7);
    // Frame f is filled with colour f + 1, so the 1 found below belongs to the first frame, where
    // Esc stopped the clip.
    EXPECT_EQ(last_video_frames_shown(state), 1);
    // The clip is placed at (207, 188) and leaves the palette alone.
    EXPECT_EQ(platform->screen().back_buffer()[188 * 640 + 207], 1);
}

TEST_F(Video, AMissingVideoIsFatal) {
    start({});
    // The fixture's fatal handler throws, which makes a fatal error visible here.
    EXPECT_THROW(play_numbered_clip(state, 3), std::runtime_error);
}

}  // namespace
}  // namespace vb::shell_test

namespace vb::shell_test {
namespace {

using Music = ShellTest;

TEST_F(Music, F7TwiceOnTheMainMenuStartsTheNextTune) {
    for (const auto& name : ERA_TUNE_FILES) {
        std::vector<u8> samples(4000, 1);
        write_bytes(cd / "music30" / std::string(name), samples);
    }
    start(keys({577, 577, ESC, UP, ENTER}));
    // Set after start(), which provides the system record, and before the menu runs, so that
    // entering it starts a tune.
    state.system->music = 1;
    const int tune = program->sound.tune;
    EXPECT_EQ(run_screen(r(), 74), 6);
    // The screen started a tune, F7 stopped it and F7 started the next one.
    EXPECT_EQ(program->sound.tune, (tune + 2) % ERA_TUNES);
    EXPECT_EQ(state.system->music, 1);
    EXPECT_FALSE(platform->recording_audio() == nullptr);
}

}  // namespace
}  // namespace vb::shell_test
