#include "main/shell/clips.h"

#include <gtest/gtest.h>

#include "generic/sound.h"
#include "main/shell/shell_fixture.h"
#include "main/shell/video.h"

namespace vb::shell_test {
namespace {

using Clips = ShellTest;

TEST_F(Clips, AChosenTopicPlaysItsClipAtTheNextTurnAndTheListKeepsItsPlace) {
    // The strategy screen's picture and palette, and clip 7 (three frames).
    write_bytes(cd / "scrns30" / picture_name(79), picture_file(99));
    fs::copy_file(cd / "video30" / "makerlog.smk", cd / "video30" / "tt07mix.smk");
    // Row 4 "SUPER STARS" (rows 10 pixels apart from y 214), a turn for
    // the clip, then the leave button.
    std::vector<InputEvent> pause(8, InputEvent::wait(100));  // taken in while the clip plays
    start(click(250, 214 + 10 * 4 + 5) + keys({' '}) + pause + click(250, 170));
    EXPECT_EQ(show_strategy_clips(state), RESULT_DONE);
    EXPECT_EQ(last_video_frames_shown(state), 3);
    EXPECT_EQ(program->shell.clips.top, 0);
    EXPECT_TRUE(program->sound.allowed);  // music is allowed again on leaving
    EXPECT_EQ(STRATEGY_TOPIC_LIST[26].clip, 30);
}

TEST_F(Clips, AMissingClipIsFatal) {
    write_bytes(cd / "scrns30" / picture_name(79), picture_file(99));
    start(click(250, 214 + 5) + keys({' '}));
    EXPECT_THROW(show_strategy_clips(state), std::runtime_error);
}

}  // namespace
}  // namespace vb::shell_test
