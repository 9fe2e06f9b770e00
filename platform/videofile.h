// Video files of the disc (`video30\*.smk`): our own format of frames as
// changed rectangles with palette changes, at a fixed frame rate, with an
// optional track of signed 16-bit mono samples.
//
// Layout (little-endian):
//
//   header, 32 bytes:
//     0  4   magic "VBVF"
//     4  16  version (1)
//     6  16  width of the picture
//     8  16  height of the picture
//     10 16  flags: bit 0 the file carries a sound track
//     12 32  frame count
//     16 32  frame interval in microseconds (66667 for 15 frames a second)
//     20 32  sample rate of the sound track (0 without one)
//     24 8   zero
//   then per frame: a 32-bit length of the frame's body, then the body, a
//   sequence of chunks, each a tag byte and its data:
//     1 palette:   8-bit first colour, 16-bit count (first + count <= 256),
//                  count x 3 components of 0..63
//     2 raw rect:  16-bit x, y, width, height (inside the picture, not
//                  empty), then width x height pixels, row by row
//     3 packed rect: x, y, width, height as for 2, then each row as runs: a
//                  control byte n below 128 is followed by n + 1 literal
//                  pixels, n of 128 or more by one pixel repeated n - 126
//                  times (2..129); a row's runs fill exactly its width
//     4 sound:     32-bit sample count, then the samples (16-bit signed)
//
// The first frame normally holds the whole picture and the whole palette;
// a later frame holds only what changed since the frame before it. The
// decoder checks every length and rectangle against the header and its
// destination and never writes outside either.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/display.h"

namespace vb {

inline constexpr std::size_t kVideoHeaderSize = 32;
inline constexpr std::uint16_t kVideoVersion = 1;

struct VideoHeader {
    int width = 0;
    int height = 0;
    bool has_sound = false;
    int frame_count = 0;
    std::uint32_t frame_interval_us = 66667;
    int sample_rate = 0;
};

enum class VideoStatus {
    ok,
    bad_header,   // not a video file, or a header that cannot be right
    truncated,    // the data ends inside a frame
    bad_chunk,    // an unknown tag, a rectangle outside the picture, a bad palette range, bad runs
    finished,     // no frame left to decode
};

// Builds a video file frame by frame.
class VideoEncoder {
public:
    VideoEncoder(int width, int height, std::uint32_t frame_interval_us, int sample_rate = 0);

    // Adds a frame of width x height pixels. The palette is written when it
    // differs from the last one written (always for the first frame; a first
    // frame without a palette gets an all-black one). Samples are written as
    // the frame's sound when the file has a sound track.
    void add_frame(std::span<const u8> pixels, const Palette* palette = nullptr,
                   std::span<const std::int16_t> samples = {});

    int frame_count() const { return frame_count_; }
    // The whole file.
    std::vector<u8> finish() const;

private:
    int width_;
    int height_;
    std::uint32_t interval_us_;
    int sample_rate_;
    int frame_count_ = 0;
    std::vector<u8> previous_;
    Palette palette_{};
    bool have_palette_ = false;
    std::vector<u8> body_;
};

// Plays a video file held in memory into a destination buffer.
class VideoDecoder {
public:
    // Checks the header; the frames are checked as they are decoded.
    static std::optional<VideoDecoder> open(std::vector<u8> bytes);
    static std::optional<VideoDecoder> open_file(const std::filesystem::path& path);

    const VideoHeader& header() const { return header_; }
    int frame_count() const { return header_.frame_count; }
    int frames_decoded() const { return decoded_; }
    bool finished() const { return decoded_ >= header_.frame_count; }

    // Decodes the next frame into dest (row length pitch, rows dest.size() /
    // pitch) with the video's top-left corner at (x, y); what falls outside
    // dest is left out. On an error nothing more is decoded (every later
    // call gives the same status).
    VideoStatus decode_next_frame(std::span<u8> dest, int pitch, int x, int y);

    // Of the frame decoded last: the rectangles it changed, in destination
    // coordinates and clipped to it; their bounding rectangle; whether it
    // changed the palette; the palette now in force; its sound.
    std::span<const Rect> changed_rects() const { return rects_; }
    Rect changed_bounds() const;
    bool palette_changed() const { return palette_changed_; }
    const Palette& palette() const { return palette_; }
    std::span<const std::int16_t> samples() const { return samples_; }

    // Milliseconds from the start of playing at which frame n is shown.
    std::int64_t frame_time_ms(int n) const;

private:
    VideoDecoder() = default;
    VideoStatus fail(VideoStatus s);

    std::vector<u8> bytes_;
    VideoHeader header_;
    std::size_t position_ = kVideoHeaderSize;
    int decoded_ = 0;
    VideoStatus error_ = VideoStatus::ok;
    std::vector<Rect> rects_;
    Palette palette_{};
    bool palette_changed_ = false;
    std::vector<std::int16_t> samples_;
};

std::optional<VideoHeader> parse_video_header(std::span<const u8> bytes);

}  // namespace vb
