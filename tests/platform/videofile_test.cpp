// Video files: what the encoder writes the decoder plays back, frame by
// frame, with its changed rectangles, palette changes and sound; damaged
// files are refused and nothing is ever written outside the destination.
#include "platform/videofile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace vb {
namespace {

// In the left half a row is one repeated value, and in the right half neighbouring pixels differ
// by 31 modulo 251. At a width of 300 each half is 150 pixels, so the encoder has to split runs as
// well as literals.
std::vector<u8> pattern_frame(int w, int h, int seed) {
    std::vector<u8> f(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // Runs of equal pixels mixed with literal stretches longer than 128.
            f[static_cast<std::size_t>(y) * w + x] =
                static_cast<u8>(x < w / 2 ? (y + seed) % 7 : (x * 31 + y * 17 + seed) % 251);
    return f;
}

TEST(VideoFile, PlaysBackWhatWasEncodedWithChangedRectanglesAndPalettes) {
    const int w = 300, h = 40;
    Palette p1{}, p2{};
    // Palette components stay within 0 to 63, the range the decoder accepts.
    for (int i = 0; i < 768; ++i) p1[i] = static_cast<u8>(i % 64);
    p2 = p1;
    // Entry 600 is the first component of colour 200. It was 600 % 64 = 24, so this really is a
    // change.
    p2[3 * 200] = 5;  // one colour changes in the second frame
    std::vector<u8> f1 = pattern_frame(w, h, 0), f2 = f1;
    // Exclusive-or with a non-zero value changes every pixel it touches, so the changed area is
    // exactly 3 rows of 10 columns at row 20, column 100.
    for (int y = 20; y < 23; ++y)
        for (int x = 100; x < 110; ++x) f2[static_cast<std::size_t>(y) * w + x] ^= 0x55;

    VideoEncoder e(w, h, 66667);
    e.add_frame(f1, &p1);
    e.add_frame(f2, &p2);
    e.add_frame(f2, &p2);  // nothing changes
    auto d = VideoDecoder::open(e.finish());
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->frame_count(), 3);
    EXPECT_EQ(d->header().width, w);
    EXPECT_FALSE(d->header().has_sound);

    // Played into a 640-wide buffer with the video's corner at (7, 5).
    std::vector<u8> dest(640 * 60, 0xEE);
    // An ASSERT inside the lambda leaves the lambda, not the test, so the checks after a mismatch
    // still run.
    auto check = [&](const std::vector<u8>& want) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(dest[static_cast<std::size_t>(y + 5) * 640 + x + 7], want[static_cast<std::size_t>(y) * w + x])
                    << x << "," << y;
    };
    ASSERT_EQ(d->decode_next_frame(dest, 640, 7, 5), VideoStatus::ok);
    check(f1);
    EXPECT_TRUE(d->palette_changed());
    EXPECT_EQ(d->palette(), p1);
    EXPECT_EQ(d->changed_bounds(), (Rect{5, 7, h, w}));
    // The video starts at row 5, so row 4 is just above it and must keep its fill value.
    EXPECT_EQ(dest[4 * 640 + 7], 0xEE);  // outside the video: untouched

    ASSERT_EQ(d->decode_next_frame(dest, 640, 7, 5), VideoStatus::ok);
    check(f2);
    EXPECT_TRUE(d->palette_changed());
    EXPECT_EQ(d->palette(), p2);
    // Changed rectangles are given in destination coordinates: 20 + 5 = 25 and 100 + 7 = 107.
    EXPECT_EQ(d->changed_bounds(), (Rect{25, 107, 3, 10}));

    // The third frame equals the second. It still decodes as ok, but reports no palette change and
    // no rectangles, so a player has nothing to redraw.
    ASSERT_EQ(d->decode_next_frame(dest, 640, 7, 5), VideoStatus::ok);
    EXPECT_FALSE(d->palette_changed());
    EXPECT_TRUE(d->changed_rects().empty());
    EXPECT_TRUE(d->finished());
    EXPECT_EQ(d->decode_next_frame(dest, 640, 7, 5), VideoStatus::finished);
    // 15 intervals of 66667 microseconds are 1000005, which is 1000 whole milliseconds.
    EXPECT_EQ(d->frame_time_ms(15), 1000);
}

TEST(VideoFile, CarriesASoundTrackPerFrame) {
    VideoEncoder e(4, 4, 50000, 22050);
    // The extreme values show that both bytes and the sign of a sample survive. The second frame
    // has no sound at all.
    const std::vector<std::int16_t> s1 = {1, -2, 32767, -32768}, s2 = {};
    const std::vector<u8> pixels(16, 3);
    e.add_frame(pixels, nullptr, s1);
    e.add_frame(pixels, nullptr, s2);
    auto d = VideoDecoder::open(e.finish());
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(d->header().has_sound);
    EXPECT_EQ(d->header().sample_rate, 22050);
    std::vector<u8> dest(640 * 4);
    ASSERT_EQ(d->decode_next_frame(dest, 640, 0, 0), VideoStatus::ok);
    EXPECT_TRUE(std::equal(s1.begin(), s1.end(), d->samples().begin(), d->samples().end()));
    EXPECT_EQ(d->palette(), Palette{});  // a first frame without a palette is black
    ASSERT_EQ(d->decode_next_frame(dest, 640, 0, 0), VideoStatus::ok);
    // The samples belong to the frame just decoded, so a silent frame must clear those of the one
    // before.
    EXPECT_TRUE(d->samples().empty());
}

// The expected rectangles are already clipped. At (-10, -5) the 50 x 30 video covers the whole 40
// x 20 destination; at (30, 10) just 10 x 10 pixels remain.
TEST(VideoFile, DrawsOnlyInsideTheDestination) {
    const int w = 50, h = 30;
    VideoEncoder e(w, h, 66667);
    e.add_frame(std::vector<u8>(static_cast<std::size_t>(w) * h, 9));
    const std::vector<u8> file = e.finish();
    struct Case {
        int x, y;
        Rect clipped;
    };
    // A destination of 40 x 20 pixels (pitch 40), the video placed across
    // each of its edges.
    const Case cases[] = {
        {-10, -5, Rect{0, 0, 20, 40}},
        {30, 10, Rect{10, 30, 10, 10}},
        {45, 0, Rect{}},  // wholly outside: nothing drawn, no rectangle
    };
    for (const Case& c : cases) {
        // Decoding moves forward through the file, so each position needs its own decoder to see
        // the first frame again.
        auto d = VideoDecoder::open(file);
        ASSERT_TRUE(d.has_value());
        std::vector<u8> dest(40 * 20, 0);
        ASSERT_EQ(d->decode_next_frame(dest, 40, c.x, c.y), VideoStatus::ok);
        EXPECT_EQ(d->changed_bounds(), c.clipped) << c.x << "," << c.y;
        const int lit = static_cast<int>(std::count(dest.begin(), dest.end(), 9));
        // The destination starts at 0 and the video is all 9, so the count of 9s must equal the
        // clipped area. For the empty rectangle it is 0.
        EXPECT_EQ(lit, c.clipped.width * c.clipped.height);
    }
}

// A file of one 4 x 2 frame with the given body.
std::vector<u8> file_with_body(std::vector<u8> body) {
    // Numbers are stored lowest byte first: width 4 at offset 6, height 2 at offset 8, one frame
    // at offset 12 and the frame interval at offset 16.
    std::vector<u8> f = {'V', 'B', 'V', 'F', 1, 0, 4, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x0B, 0x04, 1, 0};
    // The header is 32 bytes, the unused rest zero. The frame's length and body follow directly.
    f.resize(32, 0);
    const std::uint32_t n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<u8>(n >> (8 * i)));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

TEST(VideoFile, RefusesDamagedFrames) {
    struct Case {
        const char* what;
        std::vector<u8> body;
        VideoStatus status;
    };
    // A body starts with the chunk kind; for kinds 2 and 3, x, y, width and height follow as two
    // bytes each. In packed rows 130, 7 means four 7s, filling a row of 4, and 131 would mean
    // five. A control byte of 4 means five literals, also one too many. Colours from 255 with a
    // count of 2 would need colour 256.
    const Case cases[] = {
        {"a good packed frame", {3, 0, 0, 0, 0, 4, 0, 2, 0, 130, 7, 130, 8}, VideoStatus::ok},
        {"rectangle past the picture", {2, 1, 0, 0, 0, 4, 0, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8}, VideoStatus::bad_chunk},
        {"empty rectangle", {2, 0, 0, 0, 0, 0, 0, 2, 0}, VideoStatus::bad_chunk},
        {"run past the row's end", {3, 0, 0, 0, 0, 4, 0, 1, 0, 131, 7}, VideoStatus::bad_chunk},
        {"literals past the row's end", {3, 0, 0, 0, 0, 4, 0, 1, 0, 4, 1, 2, 3, 4, 5}, VideoStatus::bad_chunk},
        {"palette past colour 255", {1, 255, 2, 0, 1, 1, 1, 2, 2, 2}, VideoStatus::bad_chunk},
        {"palette value above 63", {1, 0, 1, 0, 64, 0, 0}, VideoStatus::bad_chunk},
        {"unknown chunk", {9}, VideoStatus::bad_chunk},
        {"pixels cut short", {2, 0, 0, 0, 0, 4, 0, 2, 0, 1, 2, 3}, VideoStatus::truncated},
        {"sound cut short", {4, 5, 0, 0, 0, 1, 0}, VideoStatus::truncated},
    };
    for (const Case& c : cases) {
        // Opening succeeds for each of these bodies, since a frame's contents are checked when it
        // is decoded.
        auto d = VideoDecoder::open(file_with_body(c.body));
        ASSERT_TRUE(d.has_value()) << c.what;
        std::vector<u8> dest(640 * 2, 0);
        EXPECT_EQ(d->decode_next_frame(dest, 640, 0, 0), c.status) << c.what;
        if (c.status != VideoStatus::ok) {
            // An error sticks: nothing more is decoded.
            EXPECT_EQ(d->decode_next_frame(dest, 640, 0, 0), c.status) << c.what;
        }
    }
    // A frame length that runs past the file.
    std::vector<u8> cut = file_with_body({2, 0, 0, 0, 0, 4, 0, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    // The stored length is still 17 while 16 bytes remain. The rectangle itself is valid, so the
    // missing byte is what must be reported.
    cut.pop_back();
    auto d = VideoDecoder::open(cut);
    ASSERT_TRUE(d.has_value());
    std::vector<u8> dest(640 * 2, 0);
    EXPECT_EQ(d->decode_next_frame(dest, 640, 0, 0), VideoStatus::truncated);
}

TEST(VideoFile, RefusesBadHeaders) {
    std::vector<u8> good = file_with_body({});
    // Proves that the unchanged header is accepted, so that each refusal below comes from the one
    // field altered.
    ASSERT_TRUE(parse_video_header(good).has_value());
    struct Case {
        const char* what;
        std::size_t at;
        u8 value;
    };
    // Nine frames cannot fit: their lengths alone need 9 * 4 = 36 bytes, and 4 bytes follow the
    // header here.
    const Case cases[] = {
        {"magic", 0, 'X'},   {"version", 4, 2},           {"zero width", 6, 0},
        {"unknown flag", 10, 2}, {"zero interval", 16, 0}, {"frames the file cannot hold", 12, 9},
        {"rate without sound", 20, 1},
    };
    for (const Case& c : cases) {
        std::vector<u8> bad = good;
        // The interval spans four bytes. Clearing just the first would leave a non-zero number, so
        // all four are cleared.
        if (c.at == 16) bad[16] = bad[17] = bad[18] = bad[19] = 0;
        else bad[c.at] = c.value;
        EXPECT_FALSE(parse_video_header(bad).has_value()) << c.what;
        EXPECT_FALSE(VideoDecoder::open(bad).has_value()) << c.what;
    }
    // One byte short of the 32-byte header.
    EXPECT_FALSE(parse_video_header(std::vector<u8>(good.begin(), good.begin() + 31)).has_value());
}

}  // namespace
}  // namespace vb
