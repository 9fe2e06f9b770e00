/*
 * Runs the choice of a video card as a loop of list, optional detection and test. configure_video
 * scans the driver files once, and the row numbers from choose_video_driver are indexes into that
 * scanned list. List and detection both end in a VideoChoice, whose driver test_video_driver loads
 * and uses to show a picture through the bank window before it asks the user. After a probe or a
 * test picture, mode 3 and the text attributes are set again before the next box is drawn. A
 * rejected choice leaves the configuration fields alone, but its driver stays in loaded_drivers.
 */
#include "setup/video_config.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/dosfs.h"
#include "platform/headless.h"
#include "setup/lbm.h"
#include "setup/setup.h"
#include "setup/svga_detect.h"

namespace vb {
namespace {

// Least significant byte first, with no bounds check: the caller has to make sure that at + 3 lies
// inside the data, as video_driver_row does with its test for 16 bytes.
std::uint32_t le32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A driver file named the way the tables and the record name them (".\s3.mgd"
// or "S3.MGD"), in the program's directory; empty when the name is no plain
// file name there.
std::filesystem::path driver_path(const SetupState& state, std::string_view name) {
    // The prefix has to go before the name check, so that ".\s3.mgd" is checked as "s3.mgd". A
    // refused name gives an empty path, which read_driver_file reports as cannot_open.
    if (name.size() >= 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/')) name.remove_prefix(2);
    if (!valid_dos_name(name, true)) return {};
    return resolve_dos_path(state.dir, name);
}

// The whole file, or the loader's code for why not.
int read_driver_file(const std::filesystem::path& path, std::vector<std::uint8_t>& image) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return static_cast<int>(SvgaResult::cannot_open);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest value of its type, so without this test an
    // unreadable size would be reported as a file that is too large.
    if (ec) return static_cast<int>(SvgaResult::cannot_open);
    if (size == 0) return static_cast<int>(SvgaResult::empty_or_short);
    // Tested before the buffer is allocated, so a huge file with the right extension costs no
    // memory.
    if (size > kMaxDriverFileBytes) return static_cast<int>(SvgaResult::no_memory);
    image.assign(static_cast<std::size_t>(size), 0);
    if (!read_whole_file(path, image)) return static_cast<int>(SvgaResult::empty_or_short);
    return 1;
}

void draw_lines(TextScreen& s, int column, int row, std::uint8_t colour, std::initializer_list<const char*> lines) {
    s.text_colour = colour;
    for (const char* line : lines) {
        s.set_text_position(column, row++);
        s.put_text(line);
    }
}

// The start column depends on centred_length alone, not on the text: a length of 10 starts at
// column 34.
void put_centred(TextScreen& s, int row, const std::string& text, std::size_t centred_length) {
    s.set_text_position(39 - static_cast<int>(centred_length) / 2, row);
    s.put_text(text);
}

// A "Y"/"y" or "N"/"n" answer; other keys are ignored.
bool yes_or_no(SetupState& state) {
    // Escape is ignored like other keys, so the loop ends only with an answer.
    for (;;) {
        const int key = read_setup_key(state);
        if (key == 'Y' || key == 'y') return true;
        if (key == 'N' || key == 'n') return false;
    }
}

// Waits for a key while a test picture may be on show.
void wait_key_over_picture(SetupState& state) {
    if (state.service_display) state.service_display();
    read_setup_key(state);
}

void store_choice(SetupState& state, const VideoChoice& choice) {
    state.config.video_memory = choice.memory_kb;
    state.config.granularity = choice.granularity;
    state.config.video_driver.set(choice.driver_file);
}

}  // namespace

void scan_video_drivers(SetupState& state) {
    // Cleared first, so that a second scan does not list the drivers twice.
    state.drivers.clear();
    // The directory search's order is taken as sorted by name, so that the
    // list is the same on every run.
    for (const std::string& name : find_dos_entries(state.dir, "*.mgd")) {
        // The limit counts accepted drivers only; a file that cannot be read or has no valid
        // information block takes no place in the list.
        if (state.drivers.size() >= static_cast<std::size_t>(kMaxVideoDrivers)) break;
        std::vector<std::uint8_t> image;
        VideoDriverRow row;
        if (read_driver_file(state.dir / name, image) == 1 && video_driver_row(image, name, row))
            state.drivers.push_back(std::move(row));
    }
}

bool video_driver_row(std::span<const std::uint8_t> image, const std::string& file_name, VideoDriverRow& row) {
    // The header fields used are the 32-bit offsets at bytes 8 (information block) and 12 (display
    // name), so 16 bytes are the least that can be read. On a false return the caller's row is
    // unchanged.
    if (image.size() < 16) return false;
    const std::uint32_t info = le32_at(image, 8);
    // Seven bytes are needed because info + 6 is read below. The test subtracts instead of adding,
    // as info + 7 could wrap in 32 bits: 0xFFFFFFFE + 7 would give 5 and pass.
    if (info > image.size() || image.size() - info < 7) return false;
    if (std::memcmp(image.data() + info, "MTM", 3) != 0) return false;
    row = VideoDriverRow{};
    const std::uint32_t at = le32_at(image, 12);
    // The name ends at a zero byte, at the end of the image or after 79 characters. An offset past
    // the image gives an empty name, and the driver is still listed.
    for (std::size_t i = at; i < image.size() && image[i] != 0 && row.display_name.size() < 79; ++i)
        row.display_name.push_back(static_cast<char>(image[i]));
    row.file_name = file_name;
    // Low byte first: 0x40, 0x00 gives 64.
    row.granularity_word = static_cast<std::uint16_t>(image[info + 5] | (image[info + 6] << 8));
    return true;
}

std::uint16_t choose_video_driver(SetupState& state) {
    TextScreen& s = state.screen;
    s.restore_text_screen();
    s.draw_box(43, 7, 29, 9, 0x08, 0x6F);
    draw_lines(s, 45, 8, 0x6F,
               {"Please select your video", "card from this list. Use", "the arrows to change the",
                "selection, and then press", "<ENTER> to select that", "item.  If you press F1,",
                "the computer will attempt", "to detect your video card", "automatically."});
    // Position 0 is the detection row (index -1); position p is driver p - 1.
    std::vector<std::string> texts{kAutoDetectRow};
    for (const VideoDriverRow& row : state.drivers) texts.push_back(row.display_name);
    constexpr int kVisible = 12;
    // With no drivers found, last is 0: the detection row stands alone and the arrow keys do
    // nothing.
    const int last = static_cast<int>(texts.size()) - 1;
    int selected = 0, top = 0;
    draw_list_rows(state, texts, top, selected, kVisible);
    for (;;) {
        const int key = read_setup_key(state);
        bool moved = false;
        if (key == kExtendedKey + textkeys::UP && selected > 0) {
            --selected;
            if (selected < top) top = selected;
            moved = true;
        } else if (key == kExtendedKey + textkeys::DOWN && selected < last) {
            ++selected;
            // Scrolls just far enough to keep the selection on the bottom visible row: moving down
            // to position 12 with top 0 makes top 1, so positions 1 to 12 are shown.
            if (selected >= top + kVisible) top = selected - kVisible + 1;
            moved = true;
        } else if (key == kExtendedKey + textkeys::F1) {
            return kChooseDetect;
        } else if (key == textkeys::ENTER) {
            // Position 0 is the detection row, so the driver index is one less: position 3 returns
            // 2.
            return selected == 0 ? kChooseDetect : static_cast<std::uint16_t>(selected - 1);
        } else if (key == textkeys::ESCAPE && state.config_existed) {
            // Without config_existed Escape is ignored and the list stays up until something is
            // chosen.
            return kChooseEscape;
        }
        if (moved) draw_list_rows(state, texts, top, selected, kVisible);
    }
}

bool auto_detect_video(SetupState& state, VideoChoice& choice) {
    TextScreen& s = state.screen;
    s.restore_text_screen();
    s.draw_box(18, 10, 42, 3, 0, 0x6F);
    draw_lines(s, 20, 11, 0x6F,
               {"          Detecting SVGA type", "Screen may be affected during detection",
                "     Press a key to begin detection"});
    read_setup_key(state);
    const std::uint16_t chip = detect_svga_chip(state.video, state.detection);
    // The probes may have disturbed the screen, so the mode and attributes are set before the page
    // is drawn again.
    set_video_mode(state, 3);
    reset_text_attributes(state);
    s.restore_text_screen();
    bool accepted = false;
    // Valid chip numbers are 1 to 21. Entry 0 means no match, and its display name serves as the
    // message in the other branch.
    if (chip != 0 && chip < kSvgaChipCount) {
        s.draw_box(13, 10, 50, 2, 0, 0x2F);
        s.text_colour = 0x2F;
        const std::string name = kSvgaChips[chip].display_name;
        put_centred(s, 11, "Detected " + name, name.size());
        s.set_text_position(22, 12);
        s.put_text("Press 'Y' to accept, 'N' to reject");
        accepted = yes_or_no(state);
        // The choice is filled only on acceptance; after a rejection the caller's VideoChoice
        // still has its old values.
        if (accepted) {
            choice.driver_file = kSvgaChips[chip].driver_file;
            choice.memory_kb = static_cast<std::int16_t>(state.detection.memory_kb);
            choice.granularity = static_cast<std::int16_t>(state.detection.granularity_kb);
        }
    } else {
        s.draw_box(13, 10, 50, 2, 0, 0x4F);
        s.text_colour = 0x4F;
        const std::string text = kSvgaChips[0].display_name;
        put_centred(s, 11, text, text.size());
        s.set_text_position(21, 12);
        s.put_text("Press a key to select from the list");
        read_setup_key(state);
    }
    s.restore_text_screen();
    return accepted;
}

// Nothing in the state changes until all checks have passed, so a failed load leaves the bank
// state and the list of loaded drivers as they were.
int load_video_driver(SetupState& state, const std::string& driver_file) {
    std::vector<std::uint8_t> image;
    const int read = read_driver_file(driver_path(state, driver_file), image);
    if (read != 1) return read;
    SvgaDriver driver;
    const SvgaResult parsed = parse_svga_driver(image, driver);
    if (parsed != SvgaResult::loaded) return static_cast<int>(parsed);
    const std::uint32_t info = driver.info_offset;
    // 0xFF in the low granularity byte marks a driver whose granularity has to be asked from the
    // VESA BIOS. Both calls use the same block, and the word at bytes 4 and 5 is read after the
    // second, for the mode information.
    if (image[info + 5] == 0xFF) {
        // The VESA BIOS gives the window granularity of mode 101h.
        VesaBlock block{};
        get_vesa_info(state.video, block);
        get_vesa_mode_info(state.video, 0x101, block);
        driver.granularity = block[4] | (block[5] << 8);
        if (!usable_granularity(driver.granularity)) return static_cast<int>(SvgaResult::bad_values);
    }
    // The set-mode entry: the display is the driver's 640 x 480 x 256 from now.
    state.bank = VideoBankState{};
    // The granularity has to be copied before the next line moves the driver away. The new driver
    // goes to the end of the list, where test_video_driver picks it up with back().
    state.bank.granularity = driver.granularity;
    state.loaded_drivers.push_back(std::move(driver));
    return 1;
}

void set_vga_palette(Display& display, const Palette& palette) { display.set_palette(palette, 0, 256); }

void copy_picture_to_screen(SetupState& state, Display& display, std::span<const std::uint8_t> pixels) {
    const std::size_t length = std::min<std::size_t>(pixels.size(), kScreenBytes);
    std::span<std::uint8_t> video = display.video_memory();
    // One pass copies up to 64 KB: a 640 x 480 picture of 307200 bytes takes banks 0 to 4, four
    // parts of 65536 bytes and a last one of 45056.
    for (std::size_t done = 0, bank = 0; done < length; ++bank) {
        switch_video_bank(state.bank, static_cast<int>(bank));
        // The window shows the bytes from position x granularity KB on.
        const std::size_t window = static_cast<std::size_t>(state.bank.position) *
                                   static_cast<std::size_t>(state.bank.granularity) * 1024;
        const std::size_t part = std::min<std::size_t>(65536, length - done);
        // A part that starts past the video memory is skipped and one that crosses its end is cut.
        // The full part is still counted in done, so picture and bank number stay in step.
        if (window < video.size())
            std::memcpy(video.data() + window, pixels.data() + done, std::min(part, video.size() - window));
        done += part;
    }
    display.show_video_rect(Rect{0, 0, kScreenHeight, kScreenWidth});
}

bool test_video_driver(SetupState& state, const std::string& driver_file) {
    TextScreen& s = state.screen;
    s.restore_text_screen();
    s.draw_box(21, 10, 37, 5, 0, 0x6F);
    draw_lines(s, 23, 11, 0x6F,
               {"     Test Selected Video Card", "   Press a key to begin testing.",
                "If nothing happens press <ENTER>.", " When the screen stops changing,",
                "  press <ENTER> to continue..."});
    read_setup_key(state);
    // A driver that does not load returns to the list without a mode change; once it has loaded,
    // each way out sets mode 3 first.
    if (load_video_driver(state, driver_file) != 1) return false;
    Palette palette{};
    LbmPicture picture;
    if (load_lbm_picture(resolve_dos_path(state.dir, kTestPictureFile), &palette, picture, state.messages) !=
        kLbmLoaded) {
        set_video_mode(state, 3);
        reset_text_attributes(state);
        return false;
    }
    const SvgaDriver& driver = state.loaded_drivers.back();
    // The display of an earlier test is destroyed before a new one is opened, so the two never
    // exist together.
    state.test_display.reset();
    if (state.open_display) state.test_display = state.open_display(driver);
    // Without a display from open_display the headless one takes its place, so the code below has
    // an object to work on and the question is still asked.
    if (!state.test_display) state.test_display = std::make_unique<HeadlessDisplay>();
    set_vga_palette(*state.test_display, palette);
    copy_picture_to_screen(state, *state.test_display, picture.pixels);
    picture.pixels.clear();
    wait_key_over_picture(state);
    set_video_mode(state, 3);
    reset_text_attributes(state);
    s.restore_text_screen();
    s.draw_box(13, 10, 50, 3, 0, 0x2F);
    s.text_colour = 0x2F;
    s.set_text_position(22, 11);
    s.put_text("Did the test picture look correct?");
    s.set_text_position(22, 13);
    s.put_text("Press 'Y' to accept, 'N' to reject");
    const bool accepted = yes_or_no(state);
    s.restore_text_screen();
    return accepted;
}

bool configure_video(SetupState& state) {
    scan_video_drivers(state);
    for (;;) {
        const std::uint16_t row = choose_video_driver(state);
        if (row == kChooseEscape) return false;
        VideoChoice choice;
        if (row == kChooseDetect) {
            // A rejected or failed detection goes back to the list, not to the test.
            if (!auto_detect_video(state, choice)) continue;
        } else {
            const VideoDriverRow& driver = state.drivers.at(row);
            // A driver taken from the list comes with no measured memory size, so 512 KB is
            // entered; detection supplies its own figure.
            choice = VideoChoice{driver.file_name, 512, static_cast<std::int16_t>(driver.granularity_word)};
        }
        // The choice is kept only when its test picture was accepted.
        if (test_video_driver(state, choice.driver_file)) {
            store_choice(state, choice);
            return true;
        }
    }
}

}  // namespace vb
