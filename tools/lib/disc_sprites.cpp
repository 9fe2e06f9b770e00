/*
 * Draws the interface's sprite frames with rectangles, triangles, circles and text, and packs
 * frame lists into .ani images. The small functions in the unnamed namespace return one frame
 * each; make_misc_frames and make_misc2_frames place these by frame number in lists that start out
 * full of blanks. serialize_ani turns such a list into bytes. The frame numbers are shared with
 * the screen kit, and the assertions below stop the build if the two sides drift apart.
 */
#include "tools/lib/disc_sprites.h"

#include <array>

#include "generic/sprite_frames.h"
#include "tools/lib/disc_palette.h"

namespace vb {

// The frames the screen kit draws by role are the ones drawn for that role here.
static_assert(misc::YES_PRESSED == misc_frame::YES_PRESSED && misc::NO_PRESSED == misc_frame::NO_PRESSED);
static_assert(misc::UP_ARROW == misc_frame::UP_ARROW && misc::DOWN_ARROW == misc_frame::DOWN_ARROW);
static_assert(misc::THUMB == misc_frame::THUMB && misc::CHECK_MARK == misc_frame::CHECK_MARK);
// The plate pointer goes by the name BUSY_POINTER on the screen kit's side; the numbers must still
// be equal.
static_assert(misc::ARROW_POINTER == misc_frame::ARROW_POINTER && misc::PLATE_POINTER == misc_frame::BUSY_POINTER);
static_assert(misc::UP_ARROW_PRESSED == misc_frame::UP_ARROW_PRESSED &&
              misc::DOWN_ARROW_PRESSED == misc_frame::DOWN_ARROW_PRESSED);
static_assert(misc::THUMB_DRAG_POINTER == misc_frame::THUMB_DRAG_POINTER);
static_assert(misc::TRACK_TOP == misc_frame::TRACK_TOP && misc::TRACK_BOTTOM == misc_frame::TRACK_BOTTOM &&
              misc::TRACK_LEFT == misc_frame::TRACK_LEFT && misc::TRACK_RIGHT == misc_frame::TRACK_RIGHT);
static_assert(misc2::DAY_GAME == misc2_frame::DAY_GAME && misc2::NIGHT_GAME == misc2_frame::NIGHT_GAME);
static_assert(misc2::H_THUMB == misc2_frame::H_THUMB && misc2::LEFT_ARROW == misc2_frame::LEFT_ARROW &&
              misc2::RIGHT_ARROW == misc2_frame::RIGHT_ARROW);
static_assert(misc2::LEFT_ARROW_PRESSED == misc2_frame::LEFT_ARROW_PRESSED &&
              misc2::RIGHT_ARROW_PRESSED == misc2_frame::RIGHT_ARROW_PRESSED);
static_assert(misc2::MESSAGE_BOX == misc2_frame::MESSAGE_BOX);

namespace {

// The default fill of a frame, so whatever a shape leaves undrawn is see-through. Painting with it
// also erases, as moon does.
constexpr u8 T = SPRITE_TRANSPARENT;

// The scroll-bar track's colours across its 42 pixels.
constexpr std::array<u8, 42> kTrackProfile = {
    0,   117, 117, 7,   7,   7,   7,   7,   38,  43,  43,  43,  44,  0,   0,   0,   0,   255, 255, 255, 255,
    255, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 126, 39,  44,  0,   0,   0};

AniFrame frame(int w, int h, u8 fill = T) { return AniFrame{Canvas(w, h, fill), T, 0}; }

// Fills the frame numbers that nothing is drawn for, so that the numbers after them keep their
// places.
AniFrame blank() { return frame(8, 8); }

// A bevelled button face with a centred word, raised or pressed.
AniFrame button(int w, int h, std::string_view word, bool pressed) {
    // The fill covers the whole frame, so a button has no transparent surround. Pressing swaps the
    // light and dark bevel edges and moves the word one pixel right and down, which makes the face
    // look sunken.
    AniFrame f = frame(w, h, pressed ? pal::MID : pal::LIGHT);
    f.image.frame_rect(0, 0, w, h, pal::BLACK);
    if (pressed)
        f.image.bevel_rect(1, 1, w - 2, h - 2, 2, pal::DARK, pal::WHITE);
    else
        f.image.bevel_rect(1, 1, w - 2, h - 2, 2, pal::WHITE, pal::DARK);
    const RasterFont& font = picture_fonts().normal;
    const int y = (h - font.height) / 2 + (pressed ? 1 : 0);
    draw_text_centred(f.image, font, w / 2 + (pressed ? 1 : 0), y, word, pressed ? pal::YELLOW : pal::BLACK,
                      pressed ? pal::BLACK : 255);
    return f;
}

// An arrow of a scroll bar: a triangle pointing up, down, left or right on
// the track's colours, its point at the outer side.
AniFrame arrow(char dir, bool pressed) {
    // Any letter other than u, d or l gives the right arrow. Up and down arrows are 42 x 21 and
    // the others 21 x 42, so the side lying across the track is 42 in both cases.
    const bool vertical = dir == 'u' || dir == 'd';
    const int w = vertical ? 42 : 21, h = vertical ? 21 : 42;
    AniFrame f = frame(w, h);
    const u8 face = pressed ? pal::YELLOW : pal::LIGHT, edge = pal::BLACK;
    if (dir == 'u') {
        // The black triangle goes first and the smaller face over it, leaving a black outline; in
        // the other order the face would vanish. The same holds for the other three directions.
        f.image.fill_triangle(0, 20, 41, 20, 21, 0, edge);
        f.image.fill_triangle(3, 19, 38, 19, 21, 3, face);
    } else if (dir == 'd') {
        f.image.fill_triangle(0, 0, 41, 0, 21, 20, edge);
        f.image.fill_triangle(3, 1, 38, 1, 21, 17, face);
    } else if (dir == 'l') {
        f.image.fill_triangle(20, 0, 20, 41, 0, 21, edge);
        f.image.fill_triangle(19, 3, 19, 38, 3, 21, face);
    } else {
        f.image.fill_triangle(0, 0, 0, 41, 20, 21, edge);
        f.image.fill_triangle(1, 3, 1, 38, 17, 21, face);
    }
    return f;
}

// Lifting changes only the face colour, so the dragged thumb has the same shape as the resting
// one.
AniFrame thumb(int w, int h, bool lifted) {
    AniFrame f = frame(w, h, lifted ? pal::YELLOW : pal::LIGHT);
    f.image.frame_rect(0, 0, w, h, pal::BLACK);
    f.image.bevel_rect(1, 1, w - 2, h - 2, 2, pal::WHITE, pal::DARK);
    // Three grip lines across the thumb's long side.
    for (int k = -1; k <= 1; ++k) {
        // The grips run along the longer side: 32 x 30 gets rows 11, 15 and 19, each 20 pixels
        // long from column 6, and 30 x 32 gets columns 11, 15 and 19 in the same way.
        if (w >= h)
            f.image.fill_rect(6, h / 2 + 4 * k, w - 12, 1, pal::DARK);
        else
            f.image.fill_rect(w / 2 + 4 * k, 6, 1, h - 12, pal::DARK);
    }
    return f;
}

AniFrame track_cap(bool vertical, bool first) {
    AniFrame f = vertical ? frame(42, 6) : frame(6, 42);
    // a runs across the track and indexes the profile, b runs along it; a horizontal cap is the
    // vertical one with its axes swapped.
    for (int a = 0; a < 42; ++a)
        for (int b = 0; b < 6; ++b) {
            // The outer row of a cap is black, the next one dark, then the profile.
            const int depth = first ? b : 5 - b;
            const u8 c = depth == 0 ? pal::BLACK : depth == 1 ? pal::DARK : kTrackProfile[static_cast<std::size_t>(a)];
            if (vertical) f.image.set(a, b, c);
            else f.image.set(b, a, c);
        }
    return f;
}

AniFrame arrow_pointer() {
    // X is black, W white, and a dot stays transparent. The loops below read 19 rows of 12
    // characters, so a change to the picture's size must be made there and in the frame as well.
    static const char* rows[] = {
        "X...........", "XX..........", "XWX.........", "XWWX........", "XWWWX.......", "XWWWWX......",
        "XWWWWWX.....", "XWWWWWWX....", "XWWWWWWWX...", "XWWWWWWWWX..", "XWWWWWWWWWX.", "XWWWWWWXXXXX",
        "XWWWXWWX....", "XWWXXWWX....", "XWX..XWWX...", "XX...XWWX...", "X.....XWWX..", "......XWWX..",
        ".......XX...",
    };
    AniFrame f = frame(12, 19);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 12; ++x) {
            const char c = rows[y][x];
            if (c == 'X') f.image.set(x, y, pal::BLACK);
            if (c == 'W') f.image.set(x, y, pal::WHITE);
        }
    return f;
}

// Home plate, point down: the pointer of the stadium viewer and of waits.
AniFrame plate_pointer() {
    AniFrame f = frame(17, 17);
    f.image.fill_rect(0, 0, 17, 9, pal::BLACK);
    f.image.fill_triangle(0, 8, 16, 8, 8, 16, pal::BLACK);
    // The white shape is the black one drawn two pixels further in, which leaves the outline. Each
    // triangle starts on its rectangle's last row, so no gap opens between them.
    f.image.fill_rect(2, 2, 13, 7, pal::WHITE);
    f.image.fill_triangle(2, 8, 14, 8, 8, 14, pal::WHITE);
    return f;
}

AniFrame hand_pointer() {
    AniFrame f = frame(14, 18);
    f.image.fill_rect(4, 0, 4, 10, pal::BLACK);
    f.image.fill_rect(5, 1, 2, 9, pal::SKIN0);
    // The fist is drawn over the foot of the finger. Its skin starts a row lower than its black,
    // so row 8 stays black and separates the two.
    f.image.fill_rect(1, 8, 13, 10, pal::BLACK);
    f.image.fill_rect(2, 9, 11, 8, pal::SKIN0);
    return f;
}

AniFrame cross_pointer() {
    AniFrame f = frame(15, 15);
    // The odd size of 15 gives the cross a true middle pixel at 7, 7, marked in black so that the
    // exact spot stands out.
    f.image.fill_rect(7, 0, 1, 15, pal::WHITE);
    f.image.fill_rect(0, 7, 15, 1, pal::WHITE);
    f.image.set(7, 7, pal::BLACK);
    return f;
}

AniFrame check_mark() {
    AniFrame f = frame(14, 14);
    // The same two strokes are drawn three times, each a pixel lower: black, red, black. The red
    // pass thus lies between dark edges.
    for (int k = 0; k < 3; ++k) {
        f.image.line(1, 7 + k - 1, 5, 11 + k - 1, k == 1 ? pal::RED : pal::BLACK);
        f.image.line(5, 11 + k - 1, 12, 2 + k - 1, k == 1 ? pal::RED : pal::BLACK);
    }
    return f;
}

AniFrame choice_mark() {
    AniFrame f = frame(12, 12);
    f.image.fill_circle(6, 6, 5, pal::BLACK);
    f.image.fill_circle(6, 6, 3, pal::RED);
    return f;
}

AniFrame sun() {
    AniFrame f = frame(14, 14);
    for (int k = 0; k < 8; ++k) {
        static const int dx[8] = {0, 5, 6, 5, 0, -5, -6, -5}, dy[8] = {-6, -5, 0, 5, 6, 5, 0, -5};
        f.image.line(7, 7, 7 + dx[k], 7 + dy[k], pal::ORANGE);
    }
    // Drawn after the rays, which start at the centre, so only their outer ends show.
    f.image.fill_circle(7, 7, 4, pal::YELLOW);
    return f;
}

AniFrame moon() {
    AniFrame f = frame(14, 14);
    f.image.fill_circle(7, 7, 6, pal::GREY0 + 13);
    // Bites the crescent out of the disc by painting the transparent colour over it; it has to
    // come second.
    f.image.fill_circle(10, 5, 5, T);
    return f;
}

AniFrame ball() {
    AniFrame f = frame(12, 12);
    f.image.fill_circle(6, 6, 5, pal::WHITE);
    f.image.line(3, 2, 3, 9, pal::RED);
    f.image.line(8, 2, 8, 9, pal::RED);
    return f;
}

AniFrame star() {
    AniFrame f = frame(15, 15);
    f.image.fill_triangle(7, 0, 2, 14, 12, 14, T);
    f.image.fill_triangle(7, 0, 3, 13, 11, 13, pal::GOLD0 + 6);
    f.image.fill_triangle(0, 5, 14, 5, 7, 10, pal::GOLD0 + 6);
    return f;
}

AniFrame message_box() {
    AniFrame f = frame(MESSAGE_BOX_WIDTH, MESSAGE_BOX_HEIGHT, pal::NAVY);
    // A reference into the frame, so the drawing below lands in the f that is returned.
    Canvas& c = f.image;
    c.frame_rect(0, 0, c.width, c.height, pal::BLACK);
    c.bevel_rect(1, 1, c.width - 2, c.height - 2, 3, pal::GREY0 + 12, pal::GREY0 + 3);
    // Navy from the fill is left showing between the bevel and this line. The slate area starts
    // one pixel further in, at 9, 9, and measures 322 x 102 in a box of 340 x 120.
    c.frame_rect(8, 8, c.width - 16, c.height - 16, pal::GOLD0 + 5);
    c.fill_rect(9, 9, c.width - 18, c.height - 18, pal::SLATE);
    return f;
}

AniFrame page_arrow(bool next) {
    // The empty word gives just the sunken plate; the yellow triangle, mirrored for the previous
    // page, takes the place of the text.
    AniFrame f = button(76, 26, "", true);
    if (next)
        f.image.fill_triangle(28, 6, 28, 19, 48, 12, pal::YELLOW);
    else
        f.image.fill_triangle(48, 6, 48, 19, 28, 12, pal::YELLOW);
    return f;
}

}  // namespace

// Nothing here checks a frame: its pixels must number exactly width x height, because a reader has
// only the head to find the next frame by. The count and the sizes are cut to 16 bits by put16.
std::vector<u8> serialize_ani(const std::vector<AniFrame>& frames) {
    std::vector<u8> out;
    put16(out, static_cast<unsigned>(frames.size()));
    for (const AniFrame& f : frames) {
        // Shifted into the high byte, so colour 255 is stored as 00 FF.
        put16(out, static_cast<unsigned>(f.transparent) << 8);
        put16(out, static_cast<unsigned>(f.image.height));
        put16(out, static_cast<unsigned>(f.image.width));
        // The mask keeps the low 16 bits of a negative offset: -3 becomes FFFD.
        put16(out, static_cast<unsigned>(f.vertical_offset & 0xFFFF));
        // Completes the 12-byte head, four 16-bit fields and these four zero bytes. A blank 8 x 8
        // frame thus takes 12 + 64 = 76 bytes.
        put32(out, 0);
        out.insert(out.end(), f.image.pixels.begin(), f.image.pixels.end());
    }
    return out;
}

std::vector<AniFrame> make_misc_frames() {
    // Numbers 14 to 29 keep their blank frame.
    std::vector<AniFrame> f(misc::COUNT, blank());
    f[misc::YES_PRESSED] = button(75, 28, "YES", true);
    f[misc::NO_PRESSED] = button(75, 28, "NO", true);
    f[misc::UP_ARROW] = arrow('u', false);
    f[misc::DOWN_ARROW] = arrow('d', false);
    f[misc::THUMB] = thumb(32, 30, false);
    f[misc::CHECK_MARK] = check_mark();
    f[misc::ARROW_POINTER] = arrow_pointer();
    f[misc::PLATE_POINTER] = plate_pointer();
    f[misc::UP_ARROW_PRESSED] = arrow('u', true);
    f[misc::DOWN_ARROW_PRESSED] = arrow('d', true);
    // The same size as THUMB, so the pointer can stand in for the thumb while it is dragged.
    f[misc::THUMB_DRAG_POINTER] = thumb(32, 30, true);
    f[misc::HAND_POINTER] = hand_pointer();
    f[misc::CROSS_POINTER] = cross_pointer();
    f[misc::CHOICE_MARK] = choice_mark();
    f[misc::TRACK_TOP] = track_cap(true, true);
    f[misc::TRACK_BOTTOM] = track_cap(true, false);
    f[misc::TRACK_LEFT] = track_cap(false, true);
    f[misc::TRACK_RIGHT] = track_cap(false, false);
    return f;
}

std::vector<AniFrame> make_misc2_frames() {
    // Numbers 10 to 18, 20 to 24, 26 and 27 keep their blank frame.
    std::vector<AniFrame> f(misc2::COUNT, blank());
    f[misc2::STAR] = star();
    f[misc2::BALL] = ball();
    f[misc2::DAY_GAME] = sun();
    f[misc2::NIGHT_GAME] = moon();
    // The vertical bar's thumb with its sides exchanged.
    f[misc2::H_THUMB] = thumb(30, 32, false);
    f[misc2::LEFT_ARROW] = arrow('l', false);
    f[misc2::RIGHT_ARROW] = arrow('r', false);
    f[misc2::LEFT_ARROW_PRESSED] = arrow('l', true);
    f[misc2::RIGHT_ARROW_PRESSED] = arrow('r', true);
    f[misc2::MESSAGE_BOX] = message_box();
    f[misc2::CLIP_LEAVE_PRESSED] = button(64, 24, "DONE", true);
    f[misc2::CLOSEUP_HOT_PRESSED] = button(100, 30, "CLOSE-UP", true);
    f[misc2::NEXT_PAGE_PRESSED] = page_arrow(true);
    f[misc2::PREVIOUS_PAGE_PRESSED] = page_arrow(false);
    f[misc2::CLOSEUP_BACK_PRESSED] = button(110, 30, "BACK", true);
    return f;
}

}  // namespace vb
