/*
 * Draws the disc's videos frame by frame and encodes them: a logo, a trophy and one short clip for
 * each strategy topic. The drawing functions depend only on the frame number, the frame count and
 * the topic, so a frame comes out the same each time. make_videos runs them through one encoder
 * per video, and the clip names and numbers are derived from the same topic table.
 */
#include "tools/lib/disc_video.h"

#include <cmath>

#include "platform/videofile.h"
#include "tools/lib/disc_palette.h"
#include "tools/lib/disc_raster.h"

namespace vb {
namespace {

// In microseconds: 1,000,000 / 15, rounded up.
constexpr std::uint32_t kInterval = 66667;  // 15 frames a second

struct Topic {
    int clip;
    std::string_view text;
};
// The clips and the topic each explains.
inline constexpr Topic kTopics[] = {
    {1, "SPEED VS. POWER"},     {2, "DEFENSE VS. OFFENSE"}, {3, "BATTING ORDER"},
    {4, "LEADOFF MAN"},         {7, "SUPER STARS"},         {8, "POST SEASON GAMES"},
    {9, "PITCHING TIPS"},       {10, "STARTERS/RELIEVERS"}, {11, "NOT ENOUGH STARTERS"},
    {12, "USING THE BULLPEN"},  {13, "PITCHER STRUGGLING"}, {14, "YOUR SETUP MAN"},
    {15, "CLOSERS"},            {16, "USING THE BENCH"},    {17, "PINCH RUNNERS"},
    {18, "AGGRESSIVE RUNNING"}, {19, "HIT AND RUN"},        {20, "SACRIFICE BUNTS"},
    {21, "INTENTIONAL WALKS"},  {22, "SQUEEZE PLAY"},       {24, "INFIELD DEPTH"},
    {25, "EXTREME DEFENSES"},   {26, "BUNT DEFENSES"},      {27, "PITCH AROUND"},
    {28, "PITCHOUT"},           {29, "POST SEASON"},        {30, "ALL-STAR MATCHUP"},
    {31, "ROSTER EXPANSION"},   {32, "STARTER'S DAY OFF"},  {33, "ASYMMETRICAL STADIUMS"},
    {34, "BRIGHTWELL"},
};

// A small diamond seen from above with a runner going round the bases.
Canvas clip_frame(const Topic& t, int frame, int frames) {
    Canvas c(CLIP_WIDTH, CLIP_HEIGHT, pal::GRASS0 + 5);
    for (int y = 0; y < CLIP_HEIGHT; y += 12) c.fill_rect(0, y, CLIP_WIDTH, 6, pal::GRASS0 + 7);
    const int cx = CLIP_WIDTH / 2, cy = 98;
    // Each diamond is two triangles that share the row cy. The grass one, 36 against 52, is laid
    // over the dirt and leaves a band of dirt as the base path, with the bases 46 from the centre,
    // inside that band.
    c.fill_triangle(cx, cy - 52, cx + 52, cy, cx - 52, cy, pal::DIRT0 + 3);
    c.fill_triangle(cx, cy + 52, cx + 52, cy, cx - 52, cy, pal::DIRT0 + 3);
    c.fill_triangle(cx, cy - 36, cx + 36, cy, cx - 36, cy, pal::GRASS0 + 9);
    c.fill_triangle(cx, cy + 36, cx + 36, cy, cx - 36, cy, pal::GRASS0 + 9);
    // The bases in running order: home at the bottom, then right, top and left.
    const int bx[4] = {cx, cx + 46, cx, cx - 46}, by[4] = {cy + 46, cy, cy - 46, cy};
    for (int k = 0; k < 4; ++k) c.fill_rect(bx[k] - 3, by[k] - 3, 7, 7, pal::WHITE);
    // The runner: from home round to home over the clip, one leg per quarter.
    const int steps = frames > 1 ? frames - 1 : 1;
    const int along = 400 * frame / steps;  // 0..400, 100 per base
    // The last frame has along = 400, which would be leg 4, past the arrays; the limit makes it
    // leg 3 with part 100, which is home again. With 15 frames, frame 5 gives along 142, so leg 1
    // and part 42: 19 pixels left of and above the right-hand base.
    const int leg = std::min(3, along / 100), part = along - 100 * leg;
    const int rx = bx[leg] + (bx[(leg + 1) % 4] - bx[leg]) * part / 100;
    const int ry = by[leg] + (by[(leg + 1) % 4] - by[leg]) * part / 100;
    c.fill_circle(rx, ry - 4, 4, pal::SHIRT0 + 1);
    c.fill_circle(rx, ry - 10, 3, pal::SKIN0 + 2);
    // The topic along the top, the clip number at the bottom.
    const RasterFont& f = picture_fonts().normal;
    c.fill_rect(0, 0, CLIP_WIDTH, f.height + 6, pal::NAVY);
    draw_text_centred(c, f, CLIP_WIDTH / 2, 3, t.text, pal::YELLOW, pal::BLACK);
    draw_text(c, picture_fonts().small, 4, CLIP_HEIGHT - 14, "CLIP " + std::to_string(t.clip), pal::WHITE, pal::BLACK);
    return c;
}

Canvas logo_frame(int frame, int frames) {
    Canvas c(640, 480, pal::BLACK);
    const RasterFont& big = picture_fonts().big;
    // The words rise from the bottom into the middle; a ball crosses above.
    const int steps = frames > 1 ? frames - 1 : 1;
    // The words rise for the first two thirds and then hold. With 31 frames y is 480 at frame 0,
    // 340 at frame 10 and 200 from frame 20 on. With one or two frames the two thirds round down
    // to 0; the max then prevents a division by zero and the words stay at 480.
    const int y = 480 - (480 - 200) * std::min(frame, steps * 2 / 3) / std::max(1, steps * 2 / 3);
    draw_text_centred(c, big, 320, y, "VINTAGE", pal::GOLD0 + 7, pal::GOLD0 + 1);
    draw_text_centred(c, big, 320, y + big.height + 4, "BASEBALL", pal::WHITE, pal::GREY0 + 6);
    // Runs from -20 to 660, so the ball of radius 12 is wholly outside the picture at both ends.
    const int bx = -20 + 680 * frame / steps;
    // Half a sine wave: 120 at both ends and 60 at the middle of the flight.
    const int by = 120 - static_cast<int>(60 * std::sin(3.14159265 * frame / steps));
    c.fill_circle(bx, by, 12, pal::WHITE);
    c.line(bx - 5, by - 9, bx - 5, by + 9, pal::RED);
    c.line(bx + 5, by - 9, bx + 5, by + 9, pal::RED);
    return c;
}

Canvas trophy_frame(int frame) {
    Canvas c(640, 480, pal::BLACK);
    // The cup inside the rectangle the trophy screen shows (181, 72, 278 x 340).
    c.fill_rect(260, 360, 120, 40, pal::GOLD0 + 2);
    c.fill_rect(280, 330, 80, 30, pal::GOLD0 + 3);
    c.fill_rect(305, 250, 30, 80, pal::GOLD0 + 4);
    c.fill_ellipse(320, 170, 95, 95, pal::GOLD0 + 5);
    c.fill_rect(225, 80, 190, 90, pal::BLACK);
    c.fill_ellipse(320, 100, 95, 16, pal::GOLD0 + 3);
    c.fill_rect(225, 100, 190, 70, pal::GOLD0 + 5);
    // Each handle is a gold ellipse with a smaller black one inside. The left hole spans columns
    // 196 to 224 and so stops just short of the cup, which begins at 225; the right one starts at
    // 416, past its other edge.
    c.fill_ellipse(210, 170, 26, 40, pal::GOLD0 + 4);
    c.fill_ellipse(210, 170, 14, 28, pal::BLACK);
    c.fill_ellipse(430, 170, 26, 40, pal::GOLD0 + 4);
    c.fill_ellipse(430, 170, 14, 28, pal::BLACK);
    c.fill_ellipse(320, 170, 80, 80, pal::GOLD0 + 6);
    c.fill_rect(240, 90, 160, 80, pal::GOLD0 + 6);
    c.fill_ellipse(320, 100, 80, 10, pal::GOLD0 + 2);
    // A glint that runs down the cup.
    const int gy = 110 + (frame * 11) % 200;
    c.fill_rect(280, gy, 8, 14, pal::WHITE);
    c.fill_rect(276, gy + 4, 16, 6, pal::GOLD0 + 7);
    return c;
}

}  // namespace

std::vector<int> strategy_clip_numbers() {
    std::vector<int> r;
    for (const Topic& t : kTopics) r.push_back(t.clip);
    return r;
}

std::string strategy_clip_name(int number) {
    // Pads to two digits: 4 gives tt04mix.smk and 34 gives tt34mix.smk.
    return "tt" + std::string(number < 10 ? "0" : "") + std::to_string(number) + "mix.smk";
}

// The logo comes first, then the trophy, then the clips in table order, all with the same number
// of frames. Each video has its own encoder, and finish is called once, after its last frame.
std::vector<DiscVideo> make_videos(int frames) {
    std::vector<DiscVideo> out;
    {
        VideoEncoder e(640, 480, kInterval);
        // Declared outside the loop, so the pointer handed over with each frame stays valid until
        // finish has returned.
        const Palette p = make_palette(20, 30, 56);
        for (int f = 0; f < frames; ++f) e.add_frame(logo_frame(f, frames).pixels, &p);
        out.push_back({"makerlog.smk", e.finish()});
    }
    {
        VideoEncoder e(640, 480, kInterval);
        const Palette p = make_palette(60, 50, 20);
        for (int f = 0; f < frames; ++f) e.add_frame(trophy_frame(f).pixels, &p);
        out.push_back({"trophy.smk", e.finish()});
    }
    for (const Topic& t : kTopics) {
        VideoEncoder e(CLIP_WIDTH, CLIP_HEIGHT, kInterval);
        // Clips play in the palette of the screen behind them: the palette
        // chunk carries the interface colours they are drawn in.
        const Palette& p = interface_palette();
        for (int f = 0; f < frames; ++f) e.add_frame(clip_frame(t, f, frames).pixels, &p);
        out.push_back({strategy_clip_name(t.clip), e.finish()});
    }
    return out;
}

}  // namespace vb
