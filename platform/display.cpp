/*
 * Clips rectangles, copies pixels into the display's own picture and loads its palette, telling
 * the backend through frame_changed and palette_changed once the stored data has changed. Both
 * rectangle copies run through copy_rect_into, which returns the part really written so that the
 * backend hears only of that. The second half works without a Display: it checks a driver image
 * and fills an SvgaDriver from it, builds such an image, and turns pixel positions into a bank and
 * an offset, with VideoBankState carrying the current bank between calls.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vb {

Rect clip_rect(Rect r, int width, int height) {
    int left = std::max(r.left, 0);
    int top = std::max(r.top, 0);
    // 64-bit sums so that huge sizes cannot overflow.
    const long long right = std::min<long long>(static_cast<long long>(r.left) + std::max(r.width, 0), width);
    const long long bottom = std::min<long long>(static_cast<long long>(r.top) + std::max(r.height, 0), height);
    // Nothing is left, so the sizes are 0 and the corner is pulled back to the area: a rectangle
    // at left 700 on a 640-wide screen comes back at left 640, width 0.
    if (right <= left || bottom <= top) return Rect{std::clamp(top, 0, height), std::clamp(left, 0, width), 0, 0};
    return Rect{top, left, static_cast<int>(bottom - top), static_cast<int>(right - left)};
}

Rect bounding_rect(const Rect& a, const Rect& b) {
    // Returning the other one keeps an empty rectangle's corner from stretching the result: an
    // empty one at 0, 0 would otherwise pull the box to the top left corner.
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int top = std::min(a.top, b.top);
    const int left = std::min(a.left, b.left);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    const int right = std::max(a.left + a.width, b.left + b.width);
    return Rect{top, left, bottom - top, right - left};
}

Display::Display() : video_(kScreenBytes, 0) {}

void Display::copy_to_video(std::span<const u8> frame) {
    const std::size_t n = std::min<std::size_t>(frame.size(), video_.size());
    std::memcpy(video_.data(), frame.data(), n);
    frame_changed({}, true);
}

namespace {

// Copies one rectangle into the video memory; returns the part of the display
// that changed.
Rect copy_rect_into(std::vector<u8>& video, int source_x, int source_y, int source_pitch,
                    std::span<const u8> source, int x, int y, int width, int height) {
    // A pitch of 0 must leave here, as the row count below divides by it.
    if (source_pitch <= 0 || width <= 0 || height <= 0) return Rect{};
    // Clip against the source first (rows it actually has), then the display.
    const int source_rows = static_cast<int>(source.size() / static_cast<std::size_t>(source_pitch));
    Rect s = clip_rect(Rect{source_y, source_x, height, width}, source_pitch, source_rows);
    if (s.width == 0 || s.height == 0) return Rect{};
    // Whatever the source clip cut off at the top or left shifts the target too: source_x -5, x 10
    // and width 20 leave 15 columns from source column 0, going to column 15.
    Rect d{y + (s.top - source_y), x + (s.left - source_x), s.height, s.width};
    const Rect dc = clip_rect(d);
    if (dc.width == 0 || dc.height == 0) return Rect{};
    // Likewise a cut at the display's edge moves the source start: with d.left -8 and dc.left 0,
    // reading begins 8 columns further in.
    const int sx = s.left + (dc.left - d.left);
    const int sy = s.top + (dc.top - d.top);
    for (int r = 0; r < dc.height; ++r) {
        const std::size_t from = static_cast<std::size_t>(sy + r) * source_pitch + sx;
        const std::size_t to = static_cast<std::size_t>(dc.top + r) * kScreenWidth + dc.left;
        std::memcpy(video.data() + to, source.data() + from, static_cast<std::size_t>(dc.width));
    }
    return dc;
}

}  // namespace

void Display::copy_rect_to_video(int source_x, int source_y, int source_pitch, std::span<const u8> source,
                                 int x, int y, int width, int height) {
    const Rect changed = copy_rect_into(video_, source_x, source_y, source_pitch, source, x, y, width, height);
    if (changed.width > 0) frame_changed(std::span<const Rect>(&changed, 1), false);
}

void Display::present_rects(std::span<const u8> buffer, std::span<const Rect> rects) {
    // Collects the clipped parts so that the backend gets one call for all of them; with nothing
    // visible it gets none.
    std::vector<Rect> changed;
    changed.reserve(rects.size());
    for (const Rect& r : rects) {
        const Rect c = copy_rect_into(video_, r.left, r.top, kScreenWidth, buffer, r.left, r.top, r.width, r.height);
        if (c.width > 0) changed.push_back(c);
    }
    if (!changed.empty()) frame_changed(changed, false);
}

void Display::show_video_rect(const Rect& r) {
    const Rect c = clip_rect(r);
    if (c.width > 0 && c.height > 0) frame_changed(std::span<const Rect>(&c, 1), false);
}

void Display::set_palette(std::span<const u8> colours, int first, int count) {
    // The wait precedes the range checks, so even a call that loads no colour waits.
    wait_vertical_retrace();
    // Only whole colours that exist on both sides are loaded.
    first = std::clamp(first, 0, 256);
    // A first of 250 with a count of 10 gives 6, which keeps the palette index below 768.
    count = std::clamp(count, 0, 256 - first);
    count = std::min<int>(count, static_cast<int>(colours.size() / 3));
    if (count == 0) return;
    for (int i = 0; i < count * 3; ++i) palette_[static_cast<std::size_t>(first * 3 + i)] = colours[i] & 63;
    palette_changed(first, count);
}

void Display::write_vga_palette_ports(std::span<const u8> palette) {
    const int count = std::min<int>(256, static_cast<int>(palette.size() / 3));
    if (count == 0) return;
    for (int i = 0; i < count * 3; ++i) palette_[static_cast<std::size_t>(i)] = palette[i] & 63;
    palette_changed(0, count);
}

// ---- SVGA driver files ----

namespace {

std::uint32_t read32(std::span<const u8> b, std::size_t at) {
    // Widening before the shift keeps a top byte of 128 or more out of int's sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void put32(std::vector<u8>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}

}  // namespace

SvgaResult parse_svga_driver(std::span<const u8> image, SvgaDriver& out) {
    out = SvgaDriver{};
    if (image.empty()) return SvgaResult::empty_or_short;
    // The four entry offsets must be there to be resolved at all.
    if (image.size() < 16) return SvgaResult::no_signature;
    const std::uint32_t set_mode = read32(image, 0);
    const std::uint32_t bank = read32(image, 4);
    const std::uint32_t info = read32(image, 8);
    const std::uint32_t name = read32(image, 12);
    // An info block outside the image cannot carry the signature.
    if (info > image.size() || image.size() - info < 7) return SvgaResult::no_signature;
    if (image[info] != 'M' || image[info + 1] != 'T' || image[info + 2] != 'M') return SvgaResult::no_signature;
    const int version = image[info + 3] | (image[info + 4] << 8);
    const int granularity_word = image[info + 5] | (image[info + 6] << 8);
    if (version < 0x0100) return SvgaResult::old_version;
    // The entries and the name are addresses inside the image once loaded.
    if (set_mode >= image.size() || bank >= image.size() || name >= image.size()) return SvgaResult::bad_values;
    // Only the low byte decides here: 0x00FF counts as taken from VESA, while other words are
    // checked whole, so 0x0140 fails although its low byte is 64.
    const bool from_vesa = (granularity_word & 0xFF) == 0xFF;
    if (!from_vesa && !usable_granularity(granularity_word)) return SvgaResult::bad_values;

    // out is filled only once all checks have passed, so each failure above leaves it in its
    // default state.
    out.image.assign(image.begin(), image.end());
    out.set_mode_entry = set_mode;
    out.bank_switch_entry = bank;
    out.info_offset = info;
    out.version = version;
    out.granularity = from_vesa ? kVesaModeGranularity : granularity_word;
    std::size_t end = name;
    while (end < image.size() && image[end] != 0) ++end;
    out.display_name.assign(reinterpret_cast<const char*>(image.data()) + name, end - name);
    return SvgaResult::loaded;
}

bool usable_granularity(int granularity) {
    // A power of two has a single set bit: 8 & 7 is 0, but 12 & 11 is 8.
    return granularity >= 1 && granularity <= 64 && (granularity & (granularity - 1)) == 0;
}

DisplayBackendChoice display_backend_of(const SvgaDriver& driver) {
    if (driver.display_name == kWindowDriverName) return DisplayBackendChoice::window;
    if (driver.display_name == kHeadlessDriverName) return DisplayBackendChoice::headless;
    return DisplayBackendChoice::automatic;
}

SvgaResult load_svga_driver(const std::filesystem::path& path, SvgaDriver& out) {
    out = SvgaDriver{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return SvgaResult::cannot_open;
    // A driver is a few dozen bytes; a file of more than 1 MB is not read.
    std::error_code ec;
    // On failure file_size returns the largest value and sets ec, so ec is tested after the call;
    // a file of unknown size is then read anyway.
    if (std::filesystem::file_size(path, ec) > (1u << 20) && !ec) return SvgaResult::no_memory;
    std::vector<u8> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return SvgaResult::empty_or_short;
    return parse_svga_driver(image, out);
}

std::vector<u8> make_svga_driver_file(const std::string& display_name, int version, int granularity) {
    // Header, then the info block, then the name; the two entries point at the
    // info block (they are never called here).
    std::vector<u8> b(16 + 7 + display_name.size() + 1, 0);  // ends with the name's zero
    put32(b, 0, 16);
    put32(b, 4, 16);
    put32(b, 8, 16);
    put32(b, 12, 16 + 7);
    b[16] = 'M';
    b[17] = 'T';
    b[18] = 'M';
    b[19] = static_cast<u8>(version & 0xFF);
    b[20] = static_cast<u8>((version >> 8) & 0xFF);
    b[21] = static_cast<u8>(granularity & 0xFF);
    b[22] = static_cast<u8>((granularity >> 8) & 0xFF);
    if (!display_name.empty()) std::memcpy(b.data() + 16 + 7, display_name.data(), display_name.size());
    return b;
}

void unload_svga_driver(SvgaDriver& driver) { driver = SvgaDriver{}; }

bool switch_video_bank(VideoBankState& state, int bank) {
    if (bank == state.current_bank) return false;
    state.current_bank = bank;
    state.position = video_bank_position(bank, state.granularity);
    ++state.switches;
    return true;
}

std::uint32_t window_address(VideoBankState& state, int row, int column) {
    // Row 102, column 256 is 102 x 640 + 256 = 65536, so bank 1, offset 0: the bank can change in
    // mid-row, and an offset holds only until a call moves to another bank.
    const std::uint32_t offset = static_cast<std::uint32_t>(row * kScreenWidth + column);
    switch_video_bank(state, static_cast<int>(offset >> 16));
    return offset & 0xFFFFu;
}

int video_bank_position(int bank, int granularity) {
    int position = bank;
    int g = granularity;
    // Granularity 16 with bank 3 doubles twice (16, 32, 64) and gives 12. The g > 0 test keeps 0,
    // which doubling never raises, from looping for ever; the bank then comes back unchanged.
    while (g > 0 && g < 64) {
        g *= 2;
        position *= 2;
    }
    return position;
}

}  // namespace vb
