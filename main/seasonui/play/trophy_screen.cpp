// Screen 25: the championship trophy with the champion's name, the trophy
// video played over the picture at most ten times, two seconds apart.
#include <array>
#include <optional>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/sound.h"
#include "main/season/postseason.h"
#include "main/seasonui/play/internal.h"
#include "main/seasonui/play/play.h"
#include "main/shell/screen_keys.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/videofile.h"

namespace vb {

namespace {

constexpr int TROPHY_PICTURE = 24;
constexpr int MAX_PLAYS = 10;
constexpr std::int64_t PAUSE_MS = 2000;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
constexpr std::array<ScreenElement, 2> kElements = {{{ELEMENT_FIELD, 1}, {0, 0}}};
constexpr std::array<std::uint16_t, 7> kData = {TROPHY_PICTURE, RESTORE_BACKGROUND, 420, 20, 600, 40, RESTORE_BACKGROUND};

struct TrophyVideo {
    std::optional<VideoDecoder> video;
    std::int64_t timer = 0;  // when the last play ended (or the screen was entered)
    std::int64_t started = 0;
    int plays = 0;
    int x = 0, y = 0;
};
TrophyVideo& trophy(ProgramState& state) { return state.screens.get<TrophyVideo>(); }

std::int64_t now(ProgramState& state) { return state.runner->kit.clock().now_ms(); }

void close_video(ProgramState& state) {
    TrophyVideo& t = trophy(state);
    t.video.reset();
    t.timer = now(state);
}

// Opens the video when two seconds have passed since the last play ended
// and fewer than ten plays were made; shows the next frame when it is due;
// closes it at its end. A missing video file counts as a play that shows
// nothing.
void serve_video(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    TrophyVideo& t = trophy(state);
    if (!t.video) {
        if (t.plays >= MAX_PLAYS || now(state) - t.timer < PAUSE_MS) return;
        ++t.plays;
        const auto& root = get_cd_path(state);
        const auto path = root.empty() ? std::filesystem::path{} : resolve_dos_path(root, "video30\\trophy.smk");
        if (!path.empty()) t.video = VideoDecoder::open_file(path);
        if (!t.video) {
            t.timer = now(state);
            return;
        }
        t.x = (640 - t.video->header().width) / 2;
        t.y = (480 - t.video->header().height) / 2;
        t.started = now(state);
        return;
    }
    if (t.video->finished()) {
        close_video(state);
        return;
    }
    if (now(state) - t.started < t.video->frame_time_ms(t.video->frames_decoded())) return;
    Screen& screen = r.kit.screen();
    if (t.video->decode_next_frame(screen.back_buffer(), 640, t.x, t.y) != VideoStatus::ok) {
        close_video(state);
        return;
    }
    const Rect b = t.video->changed_bounds();
    if (b.width > 0 && b.height > 0) screen.add_dirty_rect(b.top, b.left, b.height, b.width);
    screen.present_screen();
}

void enter_trophy_screen(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    state.screens.fresh<TrophyVideo>().timer = now(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_element(r.kit, 0);
    draw_menu_bar(r.kit, state);
    set_music_allowed(r.sound, false);
}

void get_trophy_screen_text(ProgramState& state, int, int, TextStyle& style, std::string& text) {
    style = TextStyle{SPRITE_FONT_BIT | 8, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    text = seasonplay::team_name_of_code(*state.universe, state.universe->league[0].postseason[SLOT_CHAMPION]);
}

// The screen has no help topic: help and the Opt items keep it.
constexpr ScreenKeys kKeys{.help_topic = TROPHY_SCREEN, .help_from = HELP_NONE};

int handle_trophy_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    serve_video(state);
    // The screen waits for the user: a millisecond's rest per turn.
    r.kit.clock().sleep_ms(1);
    const int code = screen_key_result(state, event, kKeys);
    if (code == RESULT_STAY) return code;
    trophy(state).video.reset();
    set_music_allowed(r.sound, true);
    return code;
}

}  // namespace

const ScreenDescriptor& trophy_screen() {
    static const ScreenDescriptor d{kPictures, kElements, kData, enter_trophy_screen, get_trophy_screen_text,
                                    handle_trophy_screen_key};
    return d;
}

int run_trophy_screen(ProgramState& state) { return run_screen(*state.runner, TROPHY_SCREEN); }

int trophy_video_plays(ProgramState& state) { return trophy(state).plays; }
bool trophy_video_open(ProgramState& state) { return trophy(state).video.has_value(); }

}  // namespace vb
