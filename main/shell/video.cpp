/*
 * Decodes a video file straight into the back buffer and sends what changed to the display at the
 * pace the file sets. The logo and the clips share one playback loop, which differs only in
 * whether the video's palette is applied and which key ends it. The frame count lives in the shell
 * state: it is reset at the start of a video, selects the next frame's time during it, and can be
 * read afterwards. The screen runner must be set in the program state before anything is played.
 */
#include "main/shell/video.h"

#include <array>

#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/runner.h"
#include "main/shell/shell.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/videofile.h"

namespace vb {

namespace {

// Plays one video. The first frame is shown whole; later frames copy only
// their changed rectangles. logo: the video's palette is applied and any key
// ends it; otherwise only Esc does.
void play_video(ProgramState& state, const std::string& name, int x, int y, bool logo) {
    ScreenRunner& r = *state.runner;
    const std::string dos = "video30\\" + name;
    const auto& root = get_cd_path(state);
    const auto path = root.empty() ? std::filesystem::path{} : resolve_dos_path(root, dos);
    auto video = path.empty() ? std::nullopt : VideoDecoder::open_file(path);
    if (!video) fatal_error(state, (root / dos).string(), false);

    Platform& p = r.kit.platform;
    Screen& screen = r.kit.screen();
    shell_of(state).video_frames_shown = 0;
    // Frame times are compared with this single start, not with the previous frame, so a frame
    // that comes late shortens the next wait and the delay does not build up.
    const std::int64_t start = p.clock().now_ms();
    bool first = true;
    while (!video->finished()) {
        // Waits for the frame's time, taking in keys and keeping the music going.
        while (p.clock().now_ms() - start < video->frame_time_ms(shell_of(state).video_frames_shown) && !p.quit_requested())
            kit_wait_turn(r.kit);
        // A decoding failure ends the video quietly, and the failed frame is not counted.
        if (video->decode_next_frame(screen.back_buffer(), kScreenWidth, x, y) != VideoStatus::ok) break;
        ++shell_of(state).video_frames_shown;
        if (logo && video->palette_changed()) {
            r.runner().palette = video->palette();
            p.display().set_palette(r.runner().palette, 0, 256);
        }
        if (first) {
            p.display().present_rects(screen.back_buffer(), std::array<Rect, 1>{Rect{0, 0, kScreenHeight, kScreenWidth}});
            first = false;
        } else {
            // A frame that changed nothing has empty bounds and is not presented, though it still
            // counts as shown.
            const Rect b = video->changed_bounds();
            if (b.width > 0 && b.height > 0) p.display().present_rects(screen.back_buffer(), std::array<Rect, 1>{b});
        }
        if (p.quit_requested()) break;
        p.poll_input();
        int key = 0;
        for (int k = p.read_key(); k != 0; k = p.read_key()) key = k;
        if (logo ? key != 0 : key == 27) break;
    }
}

}  // namespace

std::string clip_file_name(int number) {
    // Number 7 gives "tt07mix.smk" and 12 gives "tt12mix.smk".
    return "tt" + std::string(number < 10 ? "0" : "") + std::to_string(number) + "mix.smk";
}

void play_logo_video(ProgramState& state) { play_video(state, "makerlog.smk", 0, 0, true); }

void play_numbered_clip(ProgramState& state, int number) {
    Screen& screen = state.runner->kit.screen();
    show_mouse_pointer(screen, false);
    play_video(state, clip_file_name(number), 207, 188, false);
    show_mouse_pointer(screen, true);
}

int last_video_frames_shown(ProgramState& state) { return shell_of(state).video_frames_shown; }

}  // namespace vb
