// Compressed picture files (.cmp): header, loaders, names, and the compressor
// of imported LZW pictures.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "platform/codec.h"
#include "platform/dosfs.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Low byte first: the bytes 0x80 0x02 give 0x0280 = 640. There is no bounds check, so callers must
// make sure that at + 1 lies inside b.
std::uint16_t get16(std::span<const u8> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened to 32 bits unsigned before its shift, so a high byte of 128 or more does
// not run into the sign bit of an int.
std::uint32_t get32(std::span<const u8> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Stores the low 16 bits and drops the rest, so values must be below 65536 to read back unchanged.
void set16(std::span<u8> b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}
void set32(std::span<u8> b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<u8>(v >> (8 * i));
}

// An empty file gives an empty vector, not nullopt; callers check the size themselves.
std::optional<std::vector<u8>> read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Reads a .cmp file and checks that it holds exactly its header and the
// compressed length the header gives.
PictureStatus read_cmp_bytes(const std::filesystem::path& file, CmpHeader& header, std::vector<u8>& bytes) {
    auto data = read_whole_file(file);
    if (!data) return PictureStatus::cannot_open;
    const auto h = parse_cmp_header(*data);
    // The !h test has to come first: it rules out data shorter than the header, for which the
    // unsigned subtraction would wrap around. Both outputs are assigned after this check, so a
    // failure leaves the caller's header and bytes as they were.
    if (!h || data->size() - kCmpHeaderSize != h->compressed_length) return PictureStatus::bad_file;
    header = *h;
    bytes = std::move(*data);
    return PictureStatus::ok;
}

// The position in this table is the picture number, 0 to 110. Inserting, removing or reordering an
// entry renumbers the pictures after it.
constexpr std::array<std::string_view, 111> kFixedNames{
    "backgrd",  "stand3",   "leaguesc", "choose3",  "teamschd", "ground2",  "exchange", "lineup",   "starter",
    "defense",  "getdate",  "yesno",    "yesno2",   "startnew", "oldscore", "cutminor", "setbox",   "getbox",
    "batbox",   "pitbox",   "linescor", "assign2",  "mainmenu", "loadgame", "trophy",   "filenam2", "text",
    "allstar",  "cred1",    "cred2",    "cred3",    "cred4",    "copyrigh", "cork",     "watchlg",  "watchtm",
    "watchpl",  "tree2",    "tree4",    "statlead", "getpos",   "createm",  "align3",   "setplay",  "selectm",
    "addteams", "setgms",   "namegm",   "callupb",  "callupp",  "scouting", "yearin",   "gmreview", "batorder",
    "defensno", "defensdh", "broster",  "proster",  "rotation", "profile",  "trades",   "createb",  "createp",
    "namepop",  "editname", "assignst", "edstats",  "pickplay", "import",   "editcolo", "awards",   "configur",
    "batpop",   "pitpop",   "fieldpop", "help",     "printpop", "editmaj",  "editcol2", "showmako", "license",
    "vidlogo",  "F_Z3INTR", "F_Z3EXH",  "F_Z3TTIP", "F_Z3MENU", "F_Z3MAIN", "F_Z3LEAG", "F_Z3SSN1", "F_Z3SSN2",
    "F_Z3MGR1", "F_Z3MGR2", "F_Z3UT1",  "F_Z3UT2",  "F_Z3HELP", "credits6", "GMCHOPT1", "GMCHOPT2", "addbat",
    "addpit",   "credits1", "credits2", "credits3", "credits4", "credits5", "align3a",  "stand3a",  "choose3a",
    "timemach", "abouttm",  "title",
};

// Pictures 191 to 199, in order; picture_name subtracts 191 to index this table.
constexpr std::array<std::string_view, 9> kNames191{
    "author", "selectst", "rotatio1", "rotatio2", "rotatio3", "starter1", "starter2", "starter3", "photos",
};

// The header followed by the compressed data, in one block.
std::vector<u8> cmp_file_bytes(const CmpHeader& h, std::span<const u8> stream);

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 may have.
bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Checks the length alone. Whether the fields agree with each other or with the file is left to
// the callers.
std::optional<CmpHeader> parse_cmp_header(std::span<const u8> bytes) {
    if (bytes.size() < kCmpHeaderSize) return std::nullopt;
    CmpHeader h;
    h.kind = get16(bytes, 0);
    h.height = get16(bytes, 2);
    h.width = get16(bytes, 4);
    h.zero1 = get16(bytes, 6);
    h.zero2 = get16(bytes, 8);
    h.compressed_length = get32(bytes, 10);
    h.pixel_length = get32(bytes, 14);
    return h;
}

// The offsets must stay the mirror image of those in parse_cmp_header.
std::array<u8, kCmpHeaderSize> serialize_cmp_header(const CmpHeader& h) {
    std::array<u8, kCmpHeaderSize> b{};
    set16(b, 0, h.kind);
    set16(b, 2, h.height);
    set16(b, 4, h.width);
    set16(b, 6, h.zero1);
    set16(b, 8, h.zero2);
    set32(b, 10, h.compressed_length);
    set32(b, 14, h.pixel_length);
    return b;
}

namespace {

std::vector<u8> cmp_file_bytes(const CmpHeader& h, std::span<const u8> stream) {
    const auto head = serialize_cmp_header(h);
    std::vector<u8> file(kCmpHeaderSize + stream.size());
    std::memcpy(file.data(), head.data(), kCmpHeaderSize);
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!stream.empty()) std::memcpy(file.data() + kCmpHeaderSize, stream.data(), stream.size());
    return file;
}

}  // namespace

// Width times height must equal the number of pixels, because read_cmp_file refuses a file where
// the two differ. Both dimensions also have to fit in 16 bits.
std::vector<u8> make_cmp_file(std::span<const u8> pixels, int width, int height, u8 transparent) {
    const std::vector<u8> stream = implode(pixels);
    CmpHeader h;
    // The low byte is 1 and the high byte carries the transparent colour: colour 5 gives 0x0501.
    h.kind = static_cast<std::uint16_t>(1 | (transparent << 8));
    h.width = static_cast<std::uint16_t>(width);
    h.height = static_cast<std::uint16_t>(height);
    h.compressed_length = static_cast<std::uint32_t>(stream.size());
    h.pixel_length = static_cast<std::uint32_t>(pixels.size());
    return cmp_file_bytes(h, stream);
}

// The pixels are replaced only on success, but header may already be filled in when bad_file or
// bad_stream is returned.
PictureStatus read_cmp_file(const std::filesystem::path& file, CmpHeader& header, std::vector<u8>& pixels) {
    std::vector<u8> bytes;
    if (const PictureStatus s = read_cmp_bytes(file, header, bytes); s != PictureStatus::ok) return s;
    // The cast makes the product unsigned. The largest one, 65535 x 65535, still fits in 32 bits
    // but would overflow an int.
    if (header.pixel_length != static_cast<std::uint32_t>(header.width) * header.height) return PictureStatus::bad_file;
    std::vector<u8> out(header.pixel_length);
    const CodecResult r = explode(std::span<const u8>(bytes).subspan(kCmpHeaderSize), out);
    // A stream that decodes without error but stops short is refused too, so no partly filled
    // picture gets out.
    if (!r.ok() || r.written != out.size()) return PictureStatus::bad_stream;
    pixels = std::move(out);
    return PictureStatus::ok;
}

PictureStatus load_screen_picture_file(const std::filesystem::path& file, Screen& screen) {
    CmpHeader header;
    std::vector<u8> bytes;
    // Goes through read_cmp_bytes and not read_cmp_file, which would reject a header whose
    // dimensions and pixel length disagree.
    if (const PictureStatus s = read_cmp_bytes(file, header, bytes); s != PictureStatus::ok) return s;
    // A full-screen picture is always 640 x 480, whatever the header says; it is
    // expanded aside so that a damaged file leaves the screen as it was.
    std::vector<u8> pixels(kScreenBytes);
    const CodecResult r = explode(std::span<const u8>(bytes).subspan(kCmpHeaderSize), pixels);
    if (!r.ok() || r.written != pixels.size()) return PictureStatus::bad_stream;
    copy_bytes(screen.back_buffer(), pixels, pixels.size());
    copy_bytes(screen.background_buffer(), pixels, pixels.size());
    return PictureStatus::ok;
}

PictureStatus load_overlay_file(const std::filesystem::path& file, int row, int column, std::span<u8> dest,
                                int dest_pitch) {
    CmpHeader header;
    std::vector<u8> pixels;
    if (const PictureStatus s = read_cmp_file(file, header, pixels); s != PictureStatus::ok) return s;
    // The argument order changes here: the copy takes height before width and column before row,
    // while this function receives row first. A file that fails to load returns earlier, with dest
    // untouched.
    copy_rect_transparent(dest, pixels, dest_pitch, header.height, header.width, column, row, header.transparent());
    return PictureStatus::ok;
}

// Numbers fall into ranges: 0 to 110 fixed names, 111 to 158 three per ballpark, 159 to 190 two
// per ballpark, 191 to 199 a second fixed table, and photos from 200 on, where 200 gives
// photo2.cmp. An empty string means there is no such picture.
std::string picture_name(int n, std::span<const std::string> ballpark_codes) {
    auto with_ext = [](std::string_view stem) { return std::string(stem) + ".cmp"; };
    if (n < 0 || n >= kPictureCount) return {};
    if (n <= 110) return with_ext(kFixedNames[static_cast<std::size_t>(n)]);
    if (n <= 190) {
        const bool history = n <= 158;
        // Each ballpark owns a run of consecutive numbers. For n = 115, index is 4 / 3 = 1 and
        // part is 4 % 3 + 1 = 2, giving "sh", the second code, then "2.cmp". For n = 162, index is
        // 3 / 2 = 1 and part is 2, with "cl" in front.
        const int index = history ? (n - 111) / 3 : (n - 159) / 2;
        const int part = history ? (n - 111) % 3 + 1 : (n - 159) % 2 + 1;
        // With fewer codes than the range allows, the numbers left over have no name.
        if (static_cast<std::size_t>(index) >= ballpark_codes.size()) return {};
        return (history ? "sh" : "cl") + ballpark_codes[static_cast<std::size_t>(index)] + std::to_string(part) +
               ".cmp";
    }
    if (n <= 199) return with_ext(kNames191[static_cast<std::size_t>(n - 191)]);
    return "photo" + std::to_string(n - 198) + ".cmp";
}

std::filesystem::path picture_file_path(const std::filesystem::path& cd_root, int n, bool overlay,
                                        std::span<const std::string> ballpark_codes) {
    const std::string name = picture_name(n, ballpark_codes);
    if (name.empty()) return {};
    // Overlays and full screens share one numbering and one set of names; only the directory tells
    // them apart.
    return resolve_dos_path(cd_root, std::string(overlay ? "ovrlys30\\" : "scrns30\\") + name);
}

int picture_number(std::string_view name, std::span<const std::string> ballpark_codes) {
    // The extension is optional and matched in any case. The size test leaves a bare ".cmp" alone.
    if (name.size() > 4 && equal_nocase(name.substr(name.size() - 4), ".cmp")) name.remove_suffix(4);
    // Builds each name with picture_name, so the two directions cannot drift apart. If a ballpark
    // code produces a name twice, the lowest number wins.
    for (int n = 0; n < kPictureCount; ++n) {
        const std::string candidate = picture_name(n, ballpark_codes);
        if (!candidate.empty() && equal_nocase(std::string_view(candidate).substr(0, candidate.size() - 4), name))
            return n;
    }
    return -1;
}

// A mode other than 0 selects 1108 x 468, and 0 a full screen of 640 x 480. On success the source
// file is replaced by the .cmp next to it; the error returns come before the removal, so they
// leave the source in place.
CompressStatus compress_picture_file(const std::filesystem::path& path, int mode, std::ostream& console) {
    const int width = mode != 0 ? 1108 : 640;
    const int height = mode != 0 ? 468 : 480;
    const auto source = read_whole_file(path);
    if (!source) {
        console << "\nError: " << path.string() << " could not be opened.";
        console.flush();
        return CompressStatus::cannot_open;
    }
    // A 32-bit value that is not used, the length N, then N bytes of codes.
    if (source->size() < 8) return CompressStatus::bad_source;
    const std::uint32_t n = get32(*source, 4);
    // Comparing with size - 8, which the check above keeps from wrapping, avoids the overflow that
    // n + 8 could have in 32 bits. Bytes after the N codes are ignored.
    if (n > source->size() - 8) return CompressStatus::bad_source;
    // Pixels the codes do not reach stay 0; codes that would write past the
    // picture, or that are invalid, refuse the whole file.
    std::vector<u8> picture(static_cast<std::size_t>(width) * height, 0);
    const CodecResult r = lzw_decompress(std::span<const u8>(*source).subspan(8, n), picture);
    if (!r.ok()) return CompressStatus::bad_source;

    const std::vector<u8> stream = implode(picture);
    CmpHeader h;
    // The high byte stays 0, the same value make_cmp_file writes for transparent colour 0.
    h.kind = 1;
    h.height = static_cast<std::uint16_t>(height);
    h.width = static_cast<std::uint16_t>(width);
    h.compressed_length = static_cast<std::uint32_t>(stream.size());
    h.pixel_length = static_cast<std::uint32_t>(picture.size());

    std::filesystem::path target = path;
    target.replace_extension(".cmp");
    if (target == path) return CompressStatus::cannot_write;  // would write over its own source
    const std::vector<u8> file = cmp_file_bytes(h, stream);
    // Through a temporary renamed over the target, so the source goes only
    // once the whole .cmp is on disk.
    if (!write_file_atomic(target, file)) return CompressStatus::cannot_write;
    // The error_code form reports a failure without throwing. The .cmp is already complete here,
    // so the result is ok even if the source could not be removed.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return CompressStatus::ok;
}

}  // namespace vb
