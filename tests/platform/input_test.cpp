// Scripted input through the platform's polling, scripts, the clock, the
// sound recorder and the CD drive setting.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/cdrom.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace vb {
namespace {

// All 64 pixels have colour 15 and none has the transparent value 255, so a pixel under the drawn
// pointer reads 15 wherever in the image it falls.
PointerImage small_arrow() {
    PointerImage p;
    p.width = 8;
    p.height = 8;
    p.transparent = 255;
    p.pixels.assign(64, 15);
    return p;
}

// What one poll shows the program: the keys read and the pointer state.
struct PollView {
    std::vector<int> keys;
    int x, y;
    unsigned buttons;
};

// Advances the script by one step and collects its effect. The reading loop empties the key
// buffer, so keys in one view cannot come from an earlier poll.
PollView poll(Platform& p) {
    p.poll_input();
    PollView v{{}, p.screen().mouse().x, p.screen().mouse().y, p.mouse_buttons()};
    // As the screen runner does: read every waiting key, the last one counts.
    while (p.key_waiting()) v.keys.push_back(p.read_key());
    return v;
}

TEST(ScriptedRun, KeyClickAndDragArriveInOrderOnePerPoll) {
    auto p = Platform::create_headless(*parse_input_script(R"(
        key Enter
        key F1
        click 100 120
        move 200 200
        press left
        move 250 220
        move 300 240
        release left
    )"));
    init_mouse_pointer(p->screen(), small_arrow());
    show_mouse_pointer(p->screen(), true);

    struct Expect {
        std::vector<int> keys;
        int x, y;
        unsigned buttons;
    };
    // One row for each poll: two keys, three for the click and five for the drag make ten, and the
    // eleventh shows that the last position stays once the steps are used up. Press and release
    // never share a poll, since a program that looks at the buttons once per poll would miss the
    // click.
    const std::vector<Expect> expected = {
        {{13}, 0, 0, 0},
        {{571}, 0, 0, 0},
        {{}, 100, 120, 0},  // click: move,
        {{}, 100, 120, 1},  // press,
        {{}, 100, 120, 0},  // release on a poll of its own
        {{}, 200, 200, 0},  // drag
        {{}, 200, 200, 1},
        {{}, 250, 220, 1},
        {{}, 300, 240, 1},
        {{}, 300, 240, 0},
        {{}, 300, 240, 0},  // the script has ended
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const PollView v = poll(*p);
        EXPECT_EQ(v.keys, expected[i].keys);
        EXPECT_EQ(v.x, expected[i].x);
        EXPECT_EQ(v.y, expected[i].y);
        EXPECT_EQ(v.buttons, expected[i].buttons);
    }
    EXPECT_TRUE(p->scripted_input()->exhausted());
    // The pointer on the display followed.
    EXPECT_EQ(p->headless_display()->video()[240 * 640 + 300], 15);
}

TEST(ScriptedRun, DiscardingWaitingKeysNeverEatsScriptSteps) {
    auto p = Platform::create_headless({InputEvent::key('A'), InputEvent::key('B')});
    p->poll_input();
    // 'A' has reached the buffer and is dropped. 'B' is still a step of the script, which flushing
    // does not touch, so the next poll delivers it.
    p->flush_keyboard();  // the runner discards what waits before its loop
    p->poll_input();
    EXPECT_EQ(p->read_key(), 'B');
    EXPECT_FALSE(p->input_pending());
}

TEST(ScriptedRun, WaitStepsAdvanceTheVirtualClock) {
    auto p = Platform::create_headless({InputEvent::wait(900), InputEvent::key(' ')});
    const auto t0 = p->clock().now_ms();
    p->poll_input();
    // The wait is consumed inside the poll, which moves the virtual clock on by 900 ms. Sleeping
    // moves the same clock, so the two add up to 1000.
    EXPECT_EQ(p->clock().now_ms(), t0 + 900);
    p->clock().sleep_ms(100);
    EXPECT_EQ(p->clock().now_ms(), t0 + 1000);
}

TEST(ScriptedRun, EndlessPollingAfterTheScriptThrows) {
    // The 3 is the number of polls allowed after the script runs out: the first poll delivers 'x',
    // the next three are idle, and the fifth throws. A program waiting for input that never comes
    // thus ends instead of hanging.
    auto p = Platform::create_headless({InputEvent::key('x')}, 3);
    p->poll_input();
    p->poll_input();
    p->poll_input();
    p->poll_input();
    EXPECT_THROW(p->poll_input(), ScriptExhausted);
}

TEST(ScriptedRun, ButtonHeldCountsAsPendingInput) {
    auto p = Platform::create_headless({InputEvent::press(kRightButton), InputEvent::release(kRightButton)});
    init_mouse_pointer(p->screen(), small_arrow());
    p->poll_input();
    EXPECT_TRUE(p->mouse_button_down());
    EXPECT_EQ(p->mouse_buttons(), kRightButton);
    // No key is waiting here; the held button alone makes input pending, and its release ends
    // that.
    EXPECT_TRUE(p->input_pending());
    p->poll_input();
    EXPECT_FALSE(p->input_pending());
}

TEST(ScriptedRun, ProgramMovesOfThePointerReachTheDevice) {
    auto p = Platform::create_headless({InputEvent::press()});
    init_mouse_pointer(p->screen(), small_arrow());
    show_mouse_pointer(p->screen(), true);
    // The move is passed on to the scripted device as well. A press carries no position, so the
    // device has to know 50, 60 or the next poll would put the pointer back at its old place.
    set_mouse_position(p->screen(), 50, 60);
    ASSERT_EQ(p->scripted_input()->warps().size(), 1u);
    EXPECT_EQ(p->scripted_input()->warps()[0].x, 50);
    p->poll_input();  // a press where the program put the pointer
    EXPECT_EQ(p->screen().mouse().x, 50);
    EXPECT_EQ(p->screen().mouse().y, 60);
}

TEST(ScriptedRun, KeyBufferHoldsSixteenKeys) {
    auto p = Platform::create_headless();
    std::vector<InputEvent> many;
    for (int i = 0; i < 20; ++i) many.push_back(InputEvent::key('a' + i));
    // A window backend can hand many keys to one poll; the buffer keeps 16.
    p->scripted_input()->append(many);
    // One key arrives per poll and none is read in between, so 20 keys meet a buffer of 16.
    // Reading gives 0 when nothing is left, which ends the counting loop.
    for (int i = 0; i < 20; ++i) p->poll_input();
    int n = 0;
    while (p->read_key() != 0) ++n;
    EXPECT_EQ(n, 16);
}

TEST(InputScript, ParsesEveryStep) {
    std::string error;
    const auto steps = parse_input_script("# a comment\nkey Esc\ntext AB 1\nmove 3 4\npress right\n"
                                          "release\nwait 250\nkey F10\nkey PgDn\nkey 645\nclick 5 6 right\n",
                                          &error);
    ASSERT_TRUE(steps) << error;
    // The steps become 15 events: "text AB 1" gives one key per character with the space included,
    // and a click gives a move, a press and a release. A release without a button means the left
    // one, even after a right press. A numeric key is passed on as it stands, and the comment line
    // yields nothing.
    const std::vector<InputEvent> expected = {
        InputEvent::key(27),  InputEvent::key('A'),        InputEvent::key('B'),
        InputEvent::key(' '), InputEvent::key('1'),        InputEvent::move(3, 4),
        InputEvent::press(kRightButton), InputEvent::release(kLeftButton), InputEvent::wait(250),
        InputEvent::key(580), InputEvent::key(593),        InputEvent::key(645),
        InputEvent::move(5, 6), InputEvent::press(kRightButton), InputEvent::release(kRightButton),
    };
    EXPECT_EQ(*steps, expected);
}

TEST(InputScript, ReportsTheLineOfAnError) {
    std::string error;
    EXPECT_FALSE(parse_input_script("key Enter\nkey Nope\n", &error));
    EXPECT_EQ(error, "line 2: unknown key 'Nope'");
    EXPECT_FALSE(parse_input_script("move 1\n", &error));
    EXPECT_FALSE(parse_input_script("jump\n", &error));
    EXPECT_FALSE(parse_input_script("wait -3\n", &error));
}

TEST(PlatformOptions, CommandLine) {
    PlatformOptions o;
    std::string error;
    EXPECT_TRUE(take_platform_option("--headless", o, &error));
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(take_platform_option("--scale=3", o, &error));
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(error.empty());
    // The return value says that the argument is a platform option, not that its value is good. A
    // scale of 0 is taken but fills in the error, so a caller has to look at both; /cdrom is not
    // taken and is left to the caller.
    EXPECT_TRUE(take_platform_option("--scale=0", o, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(take_platform_option("--no-sound", o, &error));
    EXPECT_FALSE(o.sound);
    EXPECT_FALSE(take_platform_option("/cdrom", o, &error));
}

TEST(RecordingAudio, TwoBuffersPlayOutInVirtualTime) {
    VirtualClock clock;
    RecordingAudio audio(&clock);
    EXPECT_FALSE(audio.buffer_free());  // no stream yet
    audio.start_stream(kAudioRate);
    audio.set_volume(127);
    const std::vector<std::int16_t> block(2205, 1000);  // 100 ms each
    ASSERT_TRUE(audio.buffer_free());
    // The two blocks fill both buffers and play until 100 and 200 ms. The third takes the buffer
    // freed at 100 ms and plays until 300 ms.
    audio.queue_buffer(block);
    audio.queue_buffer(block);
    EXPECT_FALSE(audio.buffer_free());
    clock.advance(100);
    EXPECT_TRUE(audio.buffer_free());
    audio.set_volume(0);
    audio.queue_buffer(block);
    EXPECT_FALSE(audio.buffer_free());
    clock.advance(100);
    // An empty block marks the end of the stream. What is already queued still plays out, so
    // finished() turns true only at 300 ms, and no buffer is offered after that.
    audio.queue_buffer({});  // the end, once a buffer is free
    EXPECT_FALSE(audio.finished());
    clock.advance(100);
    EXPECT_TRUE(audio.finished());
    EXPECT_FALSE(audio.buffer_free());
    ASSERT_EQ(audio.recorded().size(), 3u * 2205);
    EXPECT_EQ(audio.recorded().front(), 1000);
    // The recording holds samples with the volume applied: the first block went in at 127 and
    // keeps its 1000, the third was queued at 0 and is silent.
    EXPECT_EQ(audio.recorded().back(), 0);
}

TEST(RecordingAudio, KeepsTheLatestSamplesOfALongRun) {
    RecordingAudio audio;  // no clock: every buffer plays at once
    audio.start_stream(kAudioRate);
    const std::vector<std::int16_t> block(RecordingAudio::kRecordLimit / 4, 7);
    // Five quarters of the limit are queued, plus one sample of -1. The recording drops its oldest
    // samples to stay within the limit, while samples_queued() counts what was dropped as well.
    for (int i = 0; i < 5; ++i) audio.queue_buffer(block);
    audio.queue_buffer(std::vector<std::int16_t>{-1});
    EXPECT_LE(audio.recorded().size(), RecordingAudio::kRecordLimit);
    EXPECT_EQ(audio.recorded().back(), -1);
    EXPECT_EQ(audio.samples_queued(), static_cast<std::int64_t>(5 * block.size() + 1));
}

TEST(CdDrive, AskedOnceAndAnsweredFromTheSetting) {
    CdDrive e('e');
    EXPECT_EQ(e.get_cd_drive_letter(), 'E');
    EXPECT_EQ(e.get_cd_drive_letter(), 'E');
    // Both calls above returned the letter in upper case, but the drive was asked once and the
    // answer kept.
    EXPECT_EQ(e.queries(), 1);
    EXPECT_EQ(e.detect_cd_drive(), 1);
    CdDrive none;
    EXPECT_EQ(none.detect_cd_drive(), 0);
    // Without a drive the letter is still 'A', so detect_cd_drive() is the call that tells whether
    // there is one.
    EXPECT_EQ(none.get_cd_drive_letter(), 'A');
    EXPECT_EQ(get_cd_path("/media/cd", 'E'), "/media/cd");
    // A setting this short is not used as a path; the root of the drive letter takes its place.
    EXPECT_EQ(get_cd_path("ab", 'E'), "E:\\");
    EXPECT_EQ(get_cd_path("", 'D'), "D:\\");
}

}  // namespace
}  // namespace vb
