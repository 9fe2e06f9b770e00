// Video files of the disc: the encoder the disc builder writes them with and
// the decoder the video player reads them with (layout in videofile.h).
#include "platform/videofile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vb {
namespace {

// Stores a series of 8-bit pictures as differences and plays them back. add_frame compares a
// picture with previous_ and appends a length and a body of tagged chunks to body_; finish puts
// the header in front. For playing, open checks the header through parse_video_header, then
// decode_next_frame takes one body per call, draws its rectangles into the caller's buffer and
// keeps palette, sound and changed areas for the accessors. Since frames are differences, they
// must be decoded in order into a buffer that still holds the previous picture.
constexpr u8 kTagPalette = 1, kTagRaw = 2, kTagPacked = 3, kTagSound = 4;
constexpr int kBandRows = 16;  // changed pixels are gathered in bands of rows
constexpr int kMaxSide = 4096;

void put16(std::vector<u8>& out, std::uint32_t v) {
    out.push_back(static_cast<u8>(v & 0xFF));
    out.push_back(static_cast<u8>((v >> 8) & 0xFF));
}
void put32(std::vector<u8>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>((v >> (8 * i)) & 0xFF));
}
// Reads two bytes without a check of its own, so callers first make sure that at + 1 lies inside
// b.
std::uint32_t get16(std::span<const u8> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t get32(std::span<const u8> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One row as runs: n < 128 then n + 1 literals; n >= 128 then one pixel
// repeated n - 126 times.
void pack_row(std::vector<u8>& out, std::span<const u8> row) {
    std::size_t i = 0;
    const std::size_t w = row.size();
    std::vector<u8> literals;
    // Writes the gathered literals in pieces of at most 128, the most a control byte below 128 can
    // announce. 200 literals become control 127 with 128 pixels, then control 71 with 72 pixels.
    auto flush = [&] {
        std::size_t k = 0;
        while (k < literals.size()) {
            const std::size_t n = std::min<std::size_t>(128, literals.size() - k);
            out.push_back(static_cast<u8>(n - 1));
            out.insert(out.end(), literals.begin() + static_cast<std::ptrdiff_t>(k),
                       literals.begin() + static_cast<std::ptrdiff_t>(k + n));
            k += n;
        }
        literals.clear();
    };
    while (i < w) {
        // A run stops at 129 pixels because its control byte is run + 126, and 129 gives 255. A
        // longer run goes on as a new one in the next pass.
        std::size_t run = 1;
        while (i + run < w && run < 129 && row[i + run] == row[i]) ++run;
        // A pair costs two bytes as a run or as literals, but as a run it would split pending
        // literals and cost one more control byte. So it becomes a run only when none are pending.
        // The row 7 7 7 5 gives 129 7, then 0 5.
        if (run >= 3 || (run == 2 && literals.empty())) {
            flush();
            out.push_back(static_cast<u8>(run + 126));
            out.push_back(row[i]);
            i += run;
        } else {
            literals.push_back(row[i]);
            ++i;
        }
    }
    // Literals at the end of the row are still pending here; without this call the row would come
    // out short and the decoder would read the next row's bytes into it.
    flush();
}

}  // namespace

std::optional<VideoHeader> parse_video_header(std::span<const u8> bytes) {
    // This size check comes first because the fixed offsets read below all lie inside the 32
    // bytes.
    if (bytes.size() < kVideoHeaderSize) return std::nullopt;
    if (bytes[0] != 'V' || bytes[1] != 'B' || bytes[2] != 'V' || bytes[3] != 'F') return std::nullopt;
    if (get16(bytes, 4) != kVideoVersion) return std::nullopt;
    VideoHeader h;
    h.width = static_cast<int>(get16(bytes, 6));
    h.height = static_cast<int>(get16(bytes, 8));
    const std::uint32_t flags = get16(bytes, 10);
    h.has_sound = (flags & 1) != 0;
    const std::uint32_t frames = get32(bytes, 12);
    h.frame_interval_us = get32(bytes, 16);
    const std::uint32_t rate = get32(bytes, 20);
    if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide) return std::nullopt;
    // Flag bits other than bit 0 are refused, as is an interval of zero or of more than ten
    // seconds.
    if ((flags & ~1u) != 0 || h.frame_interval_us == 0 || h.frame_interval_us > 10'000'000) return std::nullopt;
    // Every frame takes at least its 4-byte length.
    if (frames > (bytes.size() - kVideoHeaderSize) / 4) return std::nullopt;
    // The rate must agree with the flag: 1 to 192000 with sound, exactly 0 without.
    if (h.has_sound ? (rate == 0 || rate > 192000) : rate != 0) return std::nullopt;
    h.frame_count = static_cast<int>(frames);
    h.sample_rate = static_cast<int>(rate);
    return h;
}

// ---- encoder ----

VideoEncoder::VideoEncoder(int width, int height, std::uint32_t frame_interval_us, int sample_rate)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      interval_us_(frame_interval_us == 0 ? 1 : frame_interval_us),
      sample_rate_(std::max(0, sample_rate)) {}

void VideoEncoder::add_frame(std::span<const u8> pixels, const Palette* palette,
                             std::span<const std::int16_t> samples) {
    const std::size_t size = static_cast<std::size_t>(width_) * height_;
    // A picture shorter than width x height is filled up with colour 0, and surplus pixels are
    // ignored.
    std::vector<u8> frame(size, 0);
    std::copy_n(pixels.begin(), std::min(size, pixels.size()), frame.begin());
    std::vector<u8> body;

    // The palette: the range of colours that changed (all of it at first).
    const Palette wanted = palette ? *palette : (have_palette_ ? palette_ : Palette{});
    int first = -1, last = -1;
    for (int i = 0; i < 256; ++i) {
        // Before the first palette is written no colour counts as the same, so the range becomes 0
        // to 255. That count of 256 is why the file stores it in 16 bits.
        const bool same = have_palette_ && std::equal(wanted.begin() + 3 * i, wanted.begin() + 3 * i + 3,
                                                       palette_.begin() + 3 * i);
        if (!same) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first >= 0) {
        body.push_back(kTagPalette);
        body.push_back(static_cast<u8>(first));
        // One range covers all changes, including unchanged colours between them: if colours 10
        // and 12 changed, colours 10 to 12 are written, 9 bytes of components.
        put16(body, static_cast<std::uint32_t>(last - first + 1));
        // Components are masked to 0..63 because the decoder rejects a palette with a larger one.
        for (int i = 3 * first; i < 3 * (last + 1); ++i) body.push_back(static_cast<u8>(wanted[static_cast<std::size_t>(i)] & 63));
        palette_ = wanted;
        have_palette_ = true;
    }

    // The changed pixels, as one rectangle per band of rows.
    auto put_rect = [&](int x, int y, int w, int h) {
        std::vector<u8> packed;
        for (int r = 0; r < h; ++r)
            pack_row(packed, std::span<const u8>(frame).subspan(static_cast<std::size_t>(y + r) * width_ + x,
                                                                 static_cast<std::size_t>(w)));
        // Packing can make noisy pixels larger, as each row needs at least one control byte, so
        // the packed form is taken only when strictly smaller than the w x h raw bytes.
        const bool use_packed = packed.size() < static_cast<std::size_t>(w) * h;
        body.push_back(use_packed ? kTagPacked : kTagRaw);
        put16(body, static_cast<std::uint32_t>(x));
        put16(body, static_cast<std::uint32_t>(y));
        put16(body, static_cast<std::uint32_t>(w));
        put16(body, static_cast<std::uint32_t>(h));
        if (use_packed) {
            body.insert(body.end(), packed.begin(), packed.end());
        } else {
            for (int r = 0; r < h; ++r) {
                const auto row = frame.begin() + static_cast<std::ptrdiff_t>((y + r) * width_ + x);
                body.insert(body.end(), row, row + w);
            }
        }
    };
    // previous_ is empty only before the first frame, since both sides are at least 1. That frame
    // has nothing to differ from and is written whole.
    if (previous_.empty()) {
        put_rect(0, 0, width_, height_);
    } else {
        // Separate bands keep two distant changes from being joined into one tall rectangle. The
        // last band may be shorter: a height of 40 gives bands of 16, 16 and 8 rows.
        for (int band = 0; band < height_; band += kBandRows) {
            const int rows = std::min(kBandRows, height_ - band);
            // The bounds start inside out, so the first changed pixel sets all four, and x1 still
            // at -1 means the band did not change. Changes at (5, 18) and (9, 20) give x 5, y 18,
            // width 5, height 3.
            int x0 = width_, x1 = -1, y0 = height_, y1 = -1;
            for (int y = band; y < band + rows; ++y)
                for (int x = 0; x < width_; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
                    if (frame[at] != previous_[at]) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
            if (x1 >= 0) put_rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        }
    }
    // With a sound track each frame gets a sound chunk, even with a count of 0. Without one,
    // samples passed in are dropped.
    if (sample_rate_ > 0) {
        body.push_back(kTagSound);
        put32(body, static_cast<std::uint32_t>(samples.size()));
        for (std::int16_t s : samples) put16(body, static_cast<std::uint16_t>(s));
    }
    // The length goes in front of the body so that the decoder knows where the frame ends. A frame
    // without changes or sound is just the four bytes of a zero length.
    put32(body_, static_cast<std::uint32_t>(body.size()));
    body_.insert(body_.end(), body.begin(), body.end());
    previous_ = std::move(frame);
    ++frame_count_;
}

// Builds a new file from the state so far and changes nothing, so frames can still be added and
// finish called again.
std::vector<u8> VideoEncoder::finish() const {
    std::vector<u8> out = {'V', 'B', 'V', 'F'};
    put16(out, kVideoVersion);
    put16(out, static_cast<std::uint32_t>(width_));
    put16(out, static_cast<std::uint32_t>(height_));
    put16(out, sample_rate_ > 0 ? 1u : 0u);
    put32(out, static_cast<std::uint32_t>(frame_count_));
    put32(out, interval_us_);
    put32(out, static_cast<std::uint32_t>(sample_rate_));
    // The fields above take 24 bytes; this adds the 8 zero bytes that complete the header.
    out.resize(kVideoHeaderSize, 0);
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
}

// ---- decoder ----

std::optional<VideoDecoder> VideoDecoder::open(std::vector<u8> bytes) {
    // The header is checked while bytes is still whole, before it is moved into the decoder.
    const auto h = parse_video_header(bytes);
    if (!h) return std::nullopt;
    VideoDecoder d;
    d.bytes_ = std::move(bytes);
    d.header_ = *h;
    return d;
}

std::optional<VideoDecoder> VideoDecoder::open_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Videos of the disc are a few megabytes; anything past 256 MB is refused.
    if (size < 0 || size > (256 << 20)) return std::nullopt;
    in.seekg(0);
    std::vector<u8> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that delivers fewer bytes than the measured size sets the stream's failure state, and
    // the file is refused.
    if (!in) return std::nullopt;
    return open(std::move(bytes));
}

// Keeps the status so that later calls return it at once. The rectangle list is emptied, but
// pixels already drawn from the broken frame stay in dest.
VideoStatus VideoDecoder::fail(VideoStatus s) {
    error_ = s;
    rects_.clear();
    return s;
}

VideoStatus VideoDecoder::decode_next_frame(std::span<u8> dest, int pitch, int x, int y) {
    if (error_ != VideoStatus::ok) return error_;
    if (finished()) return VideoStatus::finished;
    rects_.clear();
    samples_.clear();
    palette_changed_ = false;
    const std::span<const u8> all(bytes_);
    // position_ is never beyond the data: it starts after a header known to be there and grows
    // only by lengths checked here. So the subtraction cannot wrap.
    if (all.size() - position_ < 4) return fail(VideoStatus::truncated);
    const std::size_t length = get32(all, position_);
    if (length > all.size() - position_ - 4) return fail(VideoStatus::truncated);
    const std::span<const u8> body = all.subspan(position_ + 4, length);
    // A pitch of zero or less gives no rows. The frame is then still checked and counted, with
    // nothing drawn.
    const int rows = pitch > 0 ? static_cast<int>(dest.size() / static_cast<std::size_t>(pitch)) : 0;

    std::size_t at = 0;
    // In this loop at never passes body.size(), because each advance follows a check of the bytes
    // left. The subtractions in the length checks rely on that.
    while (at < body.size()) {
        const u8 tag = body[at++];
        if (tag == kTagPalette) {
            if (body.size() - at < 3) return fail(VideoStatus::truncated);
            const std::size_t first = body[at];
            const std::size_t count = get16(body, at + 1);
            at += 3;
            if (count == 0 || first + count > 256) return fail(VideoStatus::bad_chunk);
            if (body.size() - at < 3 * count) return fail(VideoStatus::truncated);
            for (std::size_t i = 0; i < 3 * count; ++i) {
                if (body[at + i] > 63) return fail(VideoStatus::bad_chunk);
                palette_[3 * first + i] = body[at + i];
            }
            at += 3 * count;
            palette_changed_ = true;
        } else if (tag == kTagRaw || tag == kTagPacked) {
            if (body.size() - at < 8) return fail(VideoStatus::truncated);
            const int rx = static_cast<int>(get16(body, at)), ry = static_cast<int>(get16(body, at + 2));
            const int rw = static_cast<int>(get16(body, at + 4)), rh = static_cast<int>(get16(body, at + 6));
            at += 8;
            // The sums are done in int, where two 16-bit values cannot overflow. In a picture 320
            // wide, x 300 with width 21 reaches 321 and is refused.
            if (rw == 0 || rh == 0 || rx + rw > header_.width || ry + rh > header_.height)
                return fail(VideoStatus::bad_chunk);
            // Clips pixel by pixel. Without the test against pitch, a pixel past the right edge
            // would land at the start of the next row.
            auto put = [&](int col, int row, u8 p) {
                const int dx = x + rx + col, dy = y + ry + row;
                if (dx >= 0 && dy >= 0 && dx < pitch && dy < rows)
                    dest[static_cast<std::size_t>(dy) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(dx)] = p;
            };
            if (tag == kTagRaw) {
                const std::size_t n = static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh);
                if (body.size() - at < n) return fail(VideoStatus::truncated);
                for (int r = 0; r < rh; ++r)
                    for (int c = 0; c < rw; ++c) put(c, r, body[at + static_cast<std::size_t>(r) * rw + c]);
                at += n;
            } else {
                for (int r = 0; r < rh; ++r) {
                    int c = 0;
                    // Runs must end exactly at the row's width, so one that would cross into the
                    // next row is refused before it is drawn. Control 3 brings 4 literals, control
                    // 130 repeats one pixel 4 times.
                    while (c < rw) {
                        if (at >= body.size()) return fail(VideoStatus::truncated);
                        const u8 n = body[at++];
                        if (n < 128) {
                            const int count = n + 1;
                            if (c + count > rw) return fail(VideoStatus::bad_chunk);
                            if (body.size() - at < static_cast<std::size_t>(count)) return fail(VideoStatus::truncated);
                            for (int k = 0; k < count; ++k) put(c + k, r, body[at + static_cast<std::size_t>(k)]);
                            at += static_cast<std::size_t>(count);
                            c += count;
                        } else {
                            const int count = n - 126;
                            if (c + count > rw) return fail(VideoStatus::bad_chunk);
                            if (at >= body.size()) return fail(VideoStatus::truncated);
                            const u8 p = body[at++];
                            for (int k = 0; k < count; ++k) put(c + k, r, p);
                            c += count;
                        }
                    }
                }
            }
            // The rectangle in destination coordinates, clipped to it.
            const int left = std::max(0, x + rx), top = std::max(0, y + ry);
            // With x = -10, a rectangle at rx 4 of width 20 spans -6 to 14 and is recorded as left
            // 0, width 14. One wholly outside dest is not recorded.
            const int right = std::min(pitch, x + rx + rw), bottom = std::min(rows, y + ry + rh);
            if (right > left && bottom > top) rects_.push_back(Rect{top, left, bottom - top, right - left});
        } else if (tag == kTagSound) {
            if (body.size() - at < 4) return fail(VideoStatus::truncated);
            const std::size_t n = get32(body, at);
            at += 4;
            // Dividing the bytes left avoids an overflow in 2 * n, and testing before the resize
            // keeps a false count from causing a huge allocation.
            if ((body.size() - at) / 2 < n) return fail(VideoStatus::truncated);
            samples_.resize(n);
            for (std::size_t i = 0; i < n; ++i) samples_[i] = static_cast<std::int16_t>(get16(body, at + 2 * i));
            at += 2 * n;
        } else {
            // Chunks carry no general length, so an unknown tag cannot be skipped.
            return fail(VideoStatus::bad_chunk);
        }
    }
    // The position moves on only once the whole body has been decoded, and by its stated length.
    position_ += 4 + length;
    ++decoded_;
    return VideoStatus::ok;
}

// Returns a default Rect when the last frame changed nothing inside dest. Otherwise it widens the
// first rectangle's edges over the others, working with right and bottom and turning them back
// into sizes at the end.
Rect VideoDecoder::changed_bounds() const {
    if (rects_.empty()) return Rect{};
    int top = rects_[0].top, left = rects_[0].left;
    int bottom = top + rects_[0].height, right = left + rects_[0].width;
    for (const Rect& r : rects_) {
        top = std::min(top, r.top);
        left = std::min(left, r.left);
        bottom = std::max(bottom, r.top + r.height);
        right = std::max(right, r.left + r.width);
    }
    return Rect{top, left, bottom - top, right - left};
}

std::int64_t VideoDecoder::frame_time_ms(int n) const {
    // Multiplying before dividing keeps rounding from adding up: frame 15 at 66667 us is 1000005 /
    // 1000 = 1000 ms, while 15 steps of a truncated 66 ms would give 990. A negative n counts as
    // 0.
    return static_cast<std::int64_t>(std::max(0, n)) * header_.frame_interval_us / 1000;
}

}  // namespace vb
