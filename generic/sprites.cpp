/*
 * Reads, writes and draws sprite frames and turns them into mouse pointers. A set travels from
 * read_kit_file through parse_sprite_frames into the shared frame table, where add_sprite_set
 * notes its first entry and its count. The drawing and pointer functions then find a frame by set
 * and number through sprite_frame, so the sets have to be loaded before anything shows. A frame
 * that is not there is skipped when drawing, while a set file that fails to load goes to
 * fatal_error.
 */
#include "generic/sprites.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/sprite_frames.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Stores the low 16 bits, low byte first: 300 (0x012C) becomes 0x2C, 0x01.
void put16(std::array<u8, SPRITE_HEAD_SIZE>& head, int at, int value) {
    head[at] = static_cast<u8>(value & 0xFF);
    head[at + 1] = static_cast<u8>((value >> 8) & 0xFF);
}

// Joins the text without looking the file up, so the error message can name it even when
// resolve_dos_path gave no path.
std::string cd_text(const ProgramState& state, const std::string& dos) {
    std::string text = get_cd_path(state).string();
    if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '/';
    return text + dos;
}

}  // namespace

SpriteFrame make_sprite_frame(int width, int height, u8 transparent, std::vector<u8> pixels, int vertical_offset) {
    SpriteFrame f;
    // The head holds 16-bit sizes; clamping before the pixels are sized keeps head and pixel count
    // in agreement.
    width = std::clamp(width, 0, 0xFFFF);
    height = std::clamp(height, 0, 0xFFFF);
    f.head[1] = transparent;
    put16(f.head, 2, height);
    put16(f.head, 4, width);
    // A negative offset is kept as two's complement: -3 is stored as 0xFFFD, and vertical_offset()
    // reads it back as -3.
    put16(f.head, 6, vertical_offset & 0xFFFF);
    pixels.resize(static_cast<std::size_t>(width) * height, transparent);
    f.pixels = std::move(pixels);
    return f;
}

std::optional<std::vector<SpriteFrame>> parse_sprite_frames(std::span<const u8> image, int max_frames) {
    if (image.size() < 2) return std::nullopt;
    const int count = image[0] | (image[1] << 8);
    if (count > max_frames) return std::nullopt;
    std::vector<SpriteFrame> frames;
    frames.reserve(static_cast<std::size_t>(count));
    std::size_t at = 2;
    for (int i = 0; i < count; ++i) {
        // at never passes image.size(), so the unsigned subtraction cannot wrap; the same holds
        // for the pixel test below.
        if (image.size() - at < SPRITE_HEAD_SIZE) return std::nullopt;
        SpriteFrame f;
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), SPRITE_HEAD_SIZE, f.head.begin());
        at += SPRITE_HEAD_SIZE;
        // Widened before multiplying, since two 16-bit sizes can give a product too large for a
        // 32-bit int.
        const std::size_t size = static_cast<std::size_t>(f.height()) * f.width();
        if (image.size() - at < size) return std::nullopt;
        f.pixels.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                        image.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        frames.push_back(std::move(f));
    }
    // One frame of 2 by 3 pixels must come to exactly 2 + 12 + 6 = 20 bytes.
    if (at != image.size()) return std::nullopt;
    return frames;
}

std::vector<u8> serialize_sprite_frames(std::span<const SpriteFrame> frames) {
    std::vector<u8> out;
    out.push_back(static_cast<u8>(frames.size() & 0xFF));
    out.push_back(static_cast<u8>((frames.size() >> 8) & 0xFF));
    for (const SpriteFrame& f : frames) {
        out.insert(out.end(), f.head.begin(), f.head.end());
        const std::size_t size = static_cast<std::size_t>(f.height()) * f.width();
        // Pixels beyond height x width are cut off, because the reader finds the next head from
        // the sizes alone.
        const std::size_t have = std::min(size, f.pixels.size());
        out.insert(out.end(), f.pixels.begin(), f.pixels.begin() + static_cast<std::ptrdiff_t>(have));
        out.insert(out.end(), size - have, f.transparent());
    }
    return out;
}

bool add_sprite_set(SpriteSets& sets, int set, std::span<const u8> image) {
    if (set < 0 || set >= STANDING_SPRITE_SETS) return false;
    // With 34 frames in the table, the new set may bring at most 466.
    const int room = MAX_SPRITE_FRAMES - static_cast<int>(sets.frames.size());
    // A set that would pass the shared table's 500 frames is refused whole.
    auto frames = parse_sprite_frames(image, room);
    if (!frames) return false;
    // Noted before the frames are appended, while the table's size is still the index of the set's
    // first frame.
    sets.first[set] = static_cast<int>(sets.frames.size());
    sets.count[set] = static_cast<int>(frames->size());
    for (SpriteFrame& f : *frames) sets.frames.push_back(std::move(f));
    return true;
}

void load_animation(SpriteSets& sets, ProgramState& state, std::string_view name, int set) {
    const std::string dos = "anms30\\" + std::string(name);
    const auto& root = get_cd_path(state);
    const auto path = root.empty() ? std::filesystem::path{} : resolve_dos_path(root, dos);
    bool ok = false;
    if (!path.empty())
        if (auto bytes = read_kit_file(path)) ok = add_sprite_set(sets, set, *bytes);
    if (!ok) fatal_error(state, cd_text(state, dos), false);
}

void load_standing_sprite_sets(SpriteSets& sets, ProgramState& state) {
    load_animation(sets, state, "misc.ani", MISC_SET);
    load_animation(sets, state, "misc2.ani", MISC2_SET);
}

void free_sprite_sets(SpriteSets& sets) {
    sets.frames.clear();
    sets.first = {};
    sets.count = {};
}

// The pointer leads into the shared table, so adding or freeing a set can leave it dangling; fetch
// it anew after either.
const SpriteFrame* sprite_frame(const SpriteSets& sets, int set, int frame) {
    if (set < 0 || set >= STANDING_SPRITE_SETS || frame < 0 || frame >= sets.count[set]) return nullptr;
    const std::size_t at = static_cast<std::size_t>(sets.first[set]) + frame;
    return at < sets.frames.size() ? &sets.frames[at] : nullptr;
}

void draw_sprite_frame(Kit& kit, int set, int frame, int row, int column, std::span<u8> dest) {
    const SpriteFrame* f = sprite_frame(kit.sprites, set, frame);
    if (!f) return;
    // The blit calls take height before width and column before row, the reverse of this
    // function's row and column.
    kit.screen().blit_transparent(dest, f->pixels, kScreenWidth, f->height(), f->width(), column, row,
                                  f->transparent());
}

void copy_sprite_frame(Kit& kit, int set, int frame, int row, int column, std::span<u8> dest, int rows) {
    const SpriteFrame* f = sprite_frame(kit.sprites, set, frame);
    if (!f) return;
    // A negative rows means the full height. Pixels lie row by row, so a smaller number copies the
    // top of the frame: 8 of a frame 20 high gives its first 8 rows.
    const int h = rows < 0 ? f->height() : std::min(rows, f->height());
    if (h <= 0) return;
    kit.screen().blit_rect(dest, f->pixels, kScreenWidth, h, f->width(), column, row);
}

PointerImage pointer_image_of(const SpriteFrame* frame) {
    PointerImage image;
    if (!frame) return image;
    image.width = frame->width();
    image.height = frame->height();
    image.transparent = frame->transparent();
    image.pixels = frame->pixels;
    return image;
}

PointerImage standard_arrow(const Kit& kit) {
    return pointer_image_of(sprite_frame(kit.sprites, MISC_SET, misc_frame::ARROW_POINTER));
}

void set_mouse_pointer(Kit& kit, int frame, bool show) {
    const SpriteFrame* f = sprite_frame(kit.sprites, MISC_SET, frame);
    // Leaving here matters, as pointer_image_of would turn nullptr into an empty image and the
    // present pointer would be replaced by it.
    if (!f) return;
    set_pointer_image(kit.screen(), pointer_image_of(f), show);
}

std::optional<std::vector<u8>> read_kit_file(const std::filesystem::path& path, std::size_t max_bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > max_bytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<u8> bytes(static_cast<std::size_t>(size));
    // An empty file gives an empty vector, not nullopt; parse_sprite_frames then refuses it for
    // lacking a count. A file that shrank after its size was taken fails the read.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // grew while read
    return bytes;
}

}  // namespace vb
