/*
 * Runs the sound setup against a headless text page, a recording audio device and driver files
 * made in a temporary directory. Tests queue keys, call one step or the whole utility, and then
 * check the pages seen before each key, the INI files left on disk and the samples the device
 * received. The keys are one stream shared by all the windows a test passes through, so an extra
 * or dropped question shifts every later key; the keys_left checks catch that. Tests that call a
 * window step directly, without run_sound_utility, share the fixture's kit and catalogue.
 */
#include "setup/sound_utility.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "golden.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using namespace textkeys;

// Reads in binary so that line ends are compared exactly as written. A file that cannot be opened
// gives an empty string.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole page's characters, to look for a text anywhere on it.
std::string page_text(const TextPage& page) {
    std::string t;
    // Rows are joined with a line end, so a search finds a text only if it lies within one row.
    for (int r = 0; r < TextPage::kRows; ++r) t += page.text_at(0, r, TextPage::kColumns) + "\n";
    return t;
}

const std::array<IoParameters, 1> kCard{SIMULATED_CARD_IO};

// Holds everything a test needs, wired together in SetUp. Members are destroyed in reverse order,
// so setup goes before the library it refers to, and the library before its device; keep the
// declarations in this order.
struct SoundConfigTest : ::testing::Test {
    fs::path dir;
    HeadlessTextPage page;
    WindowKit kit{page};
    RecordingAudio device;
    std::map<std::string, std::string> variables;
    std::unique_ptr<AudioLibrary> ail;
    std::unique_ptr<SoundSetup> setup;
    std::vector<std::string> seen;  // the page's text before each key

    void SetUp() override {
        // The test's name is part of the directory, so tests running at the same time do not share
        // files. Removing it first clears what an interrupted run left behind.
        dir = fs::temp_directory_path() /
              ("vb_soundcfg_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A fixed time keeps anything the kit draws from its clock the same on every run.
        kit.clock_source = [] { return std::time_t{1700000000}; };
        // Tests that install their own before_key hook replace this one, and seen then stays
        // empty.
        page.before_key = [this](const TextPage& p) { seen.push_back(page_text(p)); };
        ail = std::make_unique<AudioLibrary>(&device, dir);
        SoundEnvironment env;
        env.dir = dir;
        env.drive_c = dir / "c";
        // The map is looked up at each call, so a test can set or clear variables after SetUp and
        // read the driver list again.
        env.variable = [this](const std::string& name) -> std::optional<std::string> {
            auto it = variables.find(name);
            if (it == variables.end()) return std::nullopt;
            return it->second;
        };
        setup = std::make_unique<SoundSetup>(kit, *ail, env);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    void write_text(const std::string& name, const std::string& text) {
        write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The disc's set of drivers: the host's device, the simulated card and
    // the null driver of each kind, with a test sound and a test tune.
    void standard_drivers() {
        write("hostsnd.dig", make_driver_image(DriverKind::digital, DriverDevice::host, "Host digital"));
        write("simcard.dig", make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Card digital", kCard));
        write("null.dig", make_driver_image(DriverKind::digital, DriverDevice::none, "Null digital"));
        write("hostsnd.mdi", make_driver_image(DriverKind::music, DriverDevice::host, "Host music"));
        write("simcard.mdi", make_driver_image(DriverKind::music, DriverDevice::simulated_card, "Card music", kCard));
        // The list names files in capitals while they are written in lower case, so the sections
        // must be matched without regard to case.
        write_text("AILDRVR.LST",
                   "[HOSTSND.DIG]\n.ION\n[SIMCARD.DIG]\n.IOD\n[NULL.DIG]\n.ION\n.ND\n"
                   "[HOSTSND.MDI]\n.ION\n[SIMCARD.MDI]\n.IOD\n");
        write("test.wav", std::vector<std::uint8_t>(4000, 3));
        const std::array<std::array<int, 3>, 2> notes{{{440, 200, 100}, {0, 100, 0}}};
        write("test.xmi", make_sequence_file(notes));
    }
    // Returns the first entry with exactly this name, or null. The catalogue keeps ownership.
    DriverEntry* entry_named(const std::string& name) {
        for (auto& e : setup->catalogue.entries)
            if (e->name == name) return e.get();
        return nullptr;
    }
    // Looks through every page since seen was last cleared, so a test that needs a text to be
    // absent in one stage has to clear seen first.
    bool seen_text(const std::string& text) const {
        for (const std::string& s : seen)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    // Queues raw key codes. An extended key takes two, a 0 and then its code, as in {0, DOWN};
    // both count in keys_read and keys_left.
    void keys(std::initializer_list<int> list) { page.type(std::vector<int>(list)); }
    // Installs an entry as the utility does before its test.
    bool install_entry_for_test(DriverEntry& e) {
        const bool ok = e.file->type & DRIVER_TYPE_MIDI ? ail->AIL_install_MDI_driver_image(e.file->image, nullptr)
                                                        : ail->AIL_install_DIG_driver_image(e.file->image, nullptr);
        // The used settings come from the library after the install, not from the entry's
        // configured ones, and are what driver_ini_text prints.
        e.used = ail->last_io();
        return ok;
    }
};

TEST_F(SoundConfigTest, TheCatalogueFollowsTheDriverList) {
    // With this variable set, ".E BLASTER" is satisfied and ".NE BLASTER" marks its entry as not
    // recommended. Clearing it later in the test turns both round.
    variables["BLASTER"] = "A240 I7 D3 H6 T6";
    fs::create_directories(dir / "c");
    // Gives the ".C" and ".NC" directives a driver line to find; the name matches in either case
    // and without its path.
    write_text("c/CONFIG.SYS", "DEVICE=C:\\DRIVERS\\card.sys /x\n");
    write("one.dig", make_driver_image(DriverKind::digital, DriverDevice::host, "One"));
    write("two.dig", make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Two", kCard));
    write("three.dig", make_driver_image(DriverKind::digital, DriverDevice::host, "Three"));
    write("four.dig", make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Four", kCard));
    write("five.dig", make_driver_image(DriverKind::digital, DriverDevice::host, "Five"));
    write("nullx.dig", make_driver_image(DriverKind::digital, DriverDevice::none, "Null"));
    write("notdrv.dig", std::vector<std::uint8_t>(300, 0));
    write("music.mdi", make_driver_image(DriverKind::music, DriverDevice::host, "Music"));
    write_text("AILDRVR.LST",
               "; notes and text before the first section are ignored\n"
               ".ND\n"
               "[one.dig]\n"
               ".NAME\n"
               "First Device   \t\n"
               ".E BLASTER\n"
               ".C CARD.SYS\n"
               ".IOB\n"
               ".IOL\n"
               ".SPECIAL_TEXT\n"
               "Line one\n"
               "\n"
               ".not a directive here\n"
               ".END_SPECIAL_TEXT\n"
               "[TWO.DIG]\n"
               ".IOD\n"
               ".NE BLASTER\n"
               ".HIGH_DMA_PAIRS\n"
               "[three.dig]\n"
               ".IOA\n"
               ".T1\n"
               ".NC card.sys\n"
               ".unknown directive\n"
               "[missing.dig]\n"
               ".ND\n"
               "[FIVE.DIG]\n"
               ".T3\n"
               ".IOD\n"
               ".A SOMETHING\n"
               "[ONE.DIG]\n"
               ".ION\n"
               "[MUSIC.MDI]\n"
               ".NAME\n"
               "Music device\n"
               "[NOTDRV.DIG]\n"
               ".NAME");  // no line end: not read
    // Entries without a recommendation mark come from more than one place in the list, so the
    // order expected below is not the order of the sections: recommended ones stand where marked
    // ones do not push them down, and a file listed twice gives two entries.
    ASSERT_TRUE(read_driver_list(*setup));
    const DriverCatalogue& c = setup->catalogue;
    EXPECT_EQ(c.digital_count, 7);
    EXPECT_EQ(c.midi_count, 1);
    const struct {
        const char* name;
        std::uint32_t flags;
        IoParameters io;
    } expected[] = {
        {"First Device", 0, {0x240, 7, 3, -1, {}}},
        {"Two", ENTRY_NOT_RECOMMENDED | ENTRY_HIGH_DMA_PAIRS, SIMULATED_CARD_IO},
        {"Three", ENTRY_NOT_RECOMMENDED, {-2, -1, -1, -1, {}}},
        {"Five", ENTRY_NOT_RECOMMENDED | ENTRY_NO_IO, IoParameters::all(-2)},
        {"One", ENTRY_NO_IO, IoParameters::all(-2)},
        {"Music device", 0, IoParameters::all(-2)},
        {"NOTDRV.DIG", 0, IoParameters::all(-2)},
        {"Four", ENTRY_NOT_RECOMMENDED, SIMULATED_CARD_IO},  // not listed: offered after the listed ones
    };
    ASSERT_EQ(c.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.entries[i]->name, expected[i].name);
        EXPECT_EQ(c.entries[i]->flags, expected[i].flags);
        EXPECT_EQ(c.entries[i]->io, expected[i].io);
    }
    const DriverEntry& first = *c.entries[0];
    // Between the special text directives each line is text, including the empty one and the one
    // that begins with a dot. Each is padded to 76 characters.
    ASSERT_EQ(first.special_lines, 3);
    EXPECT_EQ(first.special[0], special_text_line("Line one"));
    EXPECT_EQ(first.special[0].size(), 76u);
    EXPECT_EQ(first.special[1], std::string(76, ' '));
    EXPECT_EQ(first.special[2].substr(0, 23), " .not a directive here ");
    // NOTDRV.DIG is no driver: it counts, but no list offers it.
    EXPECT_EQ(c.entries[6]->file->type, 0u);
    // A selection of -1 means that nothing has been chosen yet, so the list picks its own starting
    // entry and stores it even when the user backs out.
    int sel = -1, top = 0;
    kit.init_window_kit();
    keys({ESCAPE, ESCAPE});
    EXPECT_EQ(choose_driver(*setup, "Digital", DRIVER_TYPE_DIGITAL, sel, top), nullptr);
    // Seven digital entries are counted, but NOTDRV.DIG has no driver type, which leaves six to
    // choose from.
    EXPECT_EQ(kit.dialog.item_count, 6);
    EXPECT_EQ(sel, 0);  // the first recommended entry

    // Without BLASTER: ".E" marks, ".NE" does not, ".T3" marks, ".IOB" leaves the values.
    variables.clear();
    // The reference c stays good because it names the catalogue itself; the entries are fetched
    // from it again after this second reading.
    ASSERT_TRUE(read_driver_list(*setup));
    EXPECT_EQ(c.entries[0]->flags, ENTRY_NOT_RECOMMENDED);
    EXPECT_EQ(c.entries[0]->io, (IoParameters{-2, -2, -2, -1, {}}));
    // Only the DMA pairs flag is left: the mark that ".NE" gave this entry has gone with the
    // variable.
    EXPECT_EQ(c.entries[1]->flags, ENTRY_HIGH_DMA_PAIRS);
}

TEST_F(SoundConfigTest, AMissingCatalogueIsReportedAndTheUtilityReturns) {
    const struct {
        const char* what;
        bool drivers;
        const char* message;
    } cases[] = {
        {"no driver files", false, "No audio drivers found in current directory"},
        {"no list", true, "Could not open AILDRVR.LST"},
    };
    // The order matters: the first case needs an empty directory, and the second adds a driver
    // while the list is still absent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.drivers) write("one.dig", make_driver_image(DriverKind::digital, DriverDevice::host, "One"));
        seen.clear();
        // A page full of one unusual byte shows a real restore; a screen that was merely cleared
        // would not match it.
        page.bytes().fill(0x41);
        const auto before = page.bytes();
        keys({'x'});
        EXPECT_FALSE(run_sound_utility(*setup));
        EXPECT_TRUE(seen_text(c.message));
        EXPECT_TRUE(page.bytes() == before);  // the caller's screen is back
        EXPECT_EQ(page.keys_left(), 0u);
    }
}

// The address is read as hexadecimal and the other numbers as decimal, with letters in either
// case. In "A2Z0" the Z is skipped and 20 hex remains; in "I1X2" the digits join to 12. P is read
// past, and a setting that is not given becomes -1, except T, which becomes 1.
TEST(BlasterVariable, SettingsAreReadAsTheCardDriversDo) {
    const struct {
        const char* value;
        bool ok;
        BlasterSettings s;
    } cases[] = {
        {"A220 I5 D1 H5 P330 T6", true, {0x220, 5, 1, 5, 6}},
        {"A220 I7 D1", true, {0x220, 7, 1, -1, 1}},
        {"a240 i10 d3 h7 t4", true, {0x240, 10, 3, 7, 4}},
        {"A220  I5 D1", true, {0x220, -1, 1, -1, 1}},  // two spaces hide the setting after them
        {"A2Z0 I1X2", true, {0x20, 12, -1, -1, 1}},     // characters of no digit are skipped
        {" A300", true, {0x300, -1, -1, -1, 1}},
        {"X1 Y2", true, {-1, -1, -1, -1, 1}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Starting from 7s shows both outcomes: accepted text sets every field, even those it does
        // not mention, while refused text leaves the caller's values alone.
        BlasterSettings s{7, 7, 7, 7, 7};
        EXPECT_EQ(parse_blaster_text(c.value, s), c.ok);
        const BlasterSettings want = c.ok ? c.s : BlasterSettings{7, 7, 7, 7, 7};
        EXPECT_EQ(std::tie(s.a, s.i, s.d, s.h, s.t), std::tie(want.a, want.i, want.d, want.h, want.t));
    }
    // The environment has no lookup function at all here, and that must count as an unset variable
    // rather than be called.
    SoundEnvironment env;
    BlasterSettings s;
    EXPECT_FALSE(parse_blaster(env, s));  // no variables at all: unset
}

TEST(ManualSteps, StartingPositionsForEachValue) {
    // The index is the IRQ and the value its place in the list, counted from 1. IRQ 2 and 9 share
    // place 5, and numbers without a place of their own, such as 6 or 16, start on the first.
    const int irq[16] = {1, 1, 5, 1, 2, 3, 1, 4, 1, 5, 6, 7, 8, 1, 1, 9};
    for (int v = 0; v < 16; ++v) EXPECT_EQ(irq_start_position(v), irq[v]) << v;
    EXPECT_EQ(irq_start_position(16), 1);
    EXPECT_EQ(irq_start_position(-2), 1);
    const int dma8[4] = {1, 2, 1, 3};
    for (int v = 0; v < 4; ++v) EXPECT_EQ(dma8_start_position(v), dma8[v]) << v;
    EXPECT_EQ(dma8_start_position(5), 1);
    EXPECT_EQ(dma16_start_position(5), 1);
    EXPECT_EQ(dma16_start_position(6), 2);
    EXPECT_EQ(dma16_start_position(7), 3);
    EXPECT_EQ(dma16_start_position(3), 1);
    // A single channel and a pair have separate places: 6 alone is second, 5 with 7 is sixth. An
    // ordinary 8-bit and 16-bit combination such as 1 and 5 falls back to the first.
    EXPECT_EQ(dma_pair_start_position(6, -1), 2);
    EXPECT_EQ(dma_pair_start_position(5, 7), 6);
    EXPECT_EQ(dma_pair_start_position(1, 5), 1);
}

TEST_F(SoundConfigTest, TheManualStepsSkipWhatDoesNotApply) {
    write("two.dig", make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Two", kCard));
    DriverFile file{"TWO.DIG", "Two", {}, true, DRIVER_TYPE_DIGITAL};
    DriverEntry e;
    // The entry only points to the file record, which therefore has to outlive it.
    e.file = &file;
    e.name = "Two";
    // Only the I/O address is asked for (".IOA"); Escape there backs out.
    e.io = {0x220, -1, -1, -1, {}};
    // Leaving a window by Escape takes two ESCAPE codes. The function returns 0 when the user
    // backs out of the first step and 5 when the steps are complete.
    keys({ESCAPE, ESCAPE});
    EXPECT_EQ(configure_manually(*setup, e), 0);
    EXPECT_EQ(page.keys_left(), 0u);
    // 330 typed over the address, then Continue: done, the rest is skipped.
    keys({0, HOME, '3', '3', '0', ENTER, ENTER});
    EXPECT_EQ(configure_manually(*setup, e), 5);
    EXPECT_EQ(e.io, (IoParameters{0x330, -1, -1, -1, {}}));
    // With IRQ -1, Escape in the 8-bit DMA step goes back past it to the address.
    e.io = {0x220, -1, 1, 5, {}};
    seen.clear();
    // Two Enters pass the address step, the first Escape pair returns from the DMA step to the
    // address, and the second pair leaves.
    keys({ENTER, ENTER, ESCAPE, ESCAPE, ESCAPE, ESCAPE});
    EXPECT_EQ(configure_manually(*setup, e), 0);
    EXPECT_TRUE(seen_text("Select 8-bit DMA channel"));
    EXPECT_FALSE(seen_text("Select IRQ"));
    // IRQ 2 starts on "9/2", which stores 9; with high DMA pairs the pair
    // step sets both channels and the 16-bit step is not asked.
    e.io = {0x220, 2, 5, -1, {}};
    e.flags = ENTRY_HIGH_DMA_PAIRS;
    seen.clear();
    // Two Enters pass the address, the third takes the IRQ, and four steps down reach the pair of
    // channels 6 and 7.
    keys({ENTER, ENTER, ENTER, 0, DOWN, 0, DOWN, 0, DOWN, 0, DOWN, ENTER});
    EXPECT_EQ(configure_manually(*setup, e), 5);
    EXPECT_EQ(e.io, (IoParameters{0x220, 9, 6, 7, {}}));
    EXPECT_FALSE(seen_text("Select 16-bit DMA channel"));
    EXPECT_EQ(page.keys_left(), 0u);
}

TEST_F(SoundConfigTest, TheIniFileHasItsTenLines) {
    DriverFile file{"SIMCARD.DIG", "Card", {}, true, DRIVER_TYPE_DIGITAL};
    DriverEntry e;
    e.file = &file;
    e.name = "Simulated sound card";
    // Only the used settings are filled in, since those are what the INI text is made from; the
    // entry's io plays no part.
    e.used = SIMULATED_CARD_IO;
    EXPECT_EQ(driver_ini_text(e),
              ";\n"
              ";Audio Interface Library V3.03 of 18-Jun-95\n"
              ";\n"
              "\n"
              "DEVICE      Simulated sound card\n"
              "DRIVER      SIMCARD.DIG\n"
              "IO_ADDR     220h\n"
              "IRQ         5\n"
              "DMA_8_BIT   1\n"
              "DMA_16_BIT  5\n");
    e.used = IoParameters::all(-1);
    // Addresses are printed as capital hexadecimal with an h after them, but -1 stays a plain -1
    // so that it can be read back as "not used".
    e.used.io_address = 0x2a0;
    EXPECT_NE(driver_ini_text(e).find("IO_ADDR     2A0h\nIRQ         -1\nDMA_8_BIT   -1\nDMA_16_BIT  -1\n"),
              std::string::npos);
    e.used.io_address = -1;
    EXPECT_NE(driver_ini_text(e).find("IO_ADDR     -1\n"), std::string::npos);

    // What is written reads back; a file that cannot be written is reported.
    ASSERT_TRUE(write_driver_ini(*setup, e, "DIG.INI"));
    DriverIni ini;
    ASSERT_TRUE(ail->AIL_API_read_INI("DIG.INI", ini));
    EXPECT_EQ(ini.device_name, "Simulated sound card");
    EXPECT_EQ(ini.driver_name, "SIMCARD.DIG");
    EXPECT_EQ(ini.io, e.used);
    // Only the setup's directory changes. One key is queued to close the error box that the failed
    // write opens.
    setup->env.dir = dir / "no such directory";
    seen.clear();
    keys({' '});
    EXPECT_FALSE(write_driver_ini(*setup, e, "DIG.INI"));
    EXPECT_TRUE(seen_text("Could not save configuration file"));
}

TEST_F(SoundConfigTest, OkKeepsTheTestedIniAndCancelDeletesIt) {
    standard_drivers();
    kit.init_window_kit();
    ASSERT_TRUE(read_driver_list(*setup));
    // Cases share one directory, so the second finds the INI file the first one kept and has to
    // remove it. Cancel and Escape must have the same effect.
    const struct {
        const char* what;
        const char* entry;
        const char* ini;
        std::vector<int> keys;
        bool kept;
    } cases[] = {
        {"digital, OK", "Host digital", "dig.ini", {ENTER}, true},
        {"digital, Cancel", "Host digital", "dig.ini", {TAB, ENTER}, false},
        {"music, OK", "Card music", "mdi.ini", {ENTER}, true},
        {"music, Escape", "Card music", "mdi.ini", {ESCAPE, ESCAPE}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DriverEntry* e = entry_named(c.entry);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(install_entry_for_test(*e));
        // Taken after the install, so that any growth in the count comes from the test sound
        // itself.
        const auto queued = device.samples_queued();
        page.type(c.keys);
        test_sound_driver(*setup, *e);
        EXPECT_EQ(fs::exists(dir / c.ini), c.kept);
        EXPECT_GT(device.samples_queued(), queued);  // the test played
        EXPECT_EQ(kit.open_windows(), 0);
        EXPECT_EQ(page.keys_left(), 0u);
    }
    // The music test plays the driver MDI.INI names, with its settings.
    EXPECT_TRUE(ail->music_installed());
    EXPECT_EQ(ail->last_io(), SIMULATED_CARD_IO);
}

TEST_F(SoundConfigTest, AScriptedRunConfiguresTheHostsDeviceAndKeepsIt) {
    standard_drivers();
    page.bytes().fill(0x20);
    const auto before = page.bytes();
    // The host's driver is listed with ".ION" and has nothing to configure, so Select leads
    // straight to the test. The simulated card gets an options window in between.
    keys({0, DOWN, ENTER,  // Select and configure digital audio driver
          ENTER,           // Select: the first recommended entry
          ENTER,           // OK: the test sound was heard
          0, DOWN, 0, DOWN, 0, DOWN, ENTER});  // Done
    EXPECT_TRUE(run_sound_utility(*setup));
    EXPECT_EQ(page.keys_left(), 0u);
    EXPECT_EQ(read_file(dir / "dig.ini"),
              ";\n;Audio Interface Library V3.03 of 18-Jun-95\n;\n\nDEVICE      Host digital\nDRIVER      HOSTSND.DIG\n"
              "IO_ADDR     -1\nIRQ         -1\nDMA_8_BIT   -1\nDMA_16_BIT  -1\n");
    // Only digital audio was configured, so no music file may appear.
    EXPECT_FALSE(fs::exists(dir / "mdi.ini"));
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.front().find(" Sound Configuration Utility"), std::string::npos);
    EXPECT_NE(seen.front().find(" Audio Interface Library                 Version 3.03 of 18-Jun-95"), std::string::npos);
    // The leading blanks line this label up with "Digital audio:" and are there only when the menu
    // shows both kinds.
    EXPECT_TRUE(seen_text("   MIDI music: None"));
    EXPECT_TRUE(seen_text("Digital audio: None"));
    EXPECT_TRUE(seen_text("You will now hear a test sound."));
    EXPECT_TRUE(seen_text("Digital audio: Host digital"));  // the menu after the test
    EXPECT_GT(device.samples_queued(), 0);
    // The utility has to shut the library down before it returns to its caller.
    EXPECT_FALSE(ail->started());
    EXPECT_TRUE(page.bytes() == before);  // the screen of the caller is back
}

TEST_F(SoundConfigTest, AFailedManualConfigurationShowsTheLibrarysErrorAndStays) {
    standard_drivers();
    // An earlier configuration is put in place so that the test can show what Cancel does to it.
    write_text("dig.ini", "DEVICE      Old\nDRIVER      HOSTSND.DIG\n");
    // The card answers on IRQ 5, so choosing 7 by hand makes the install fail. The utility then
    // stays on the options window, where automatic configuration succeeds.
    keys({0, DOWN, ENTER,  // configure digital audio
          0, DOWN, ENTER,  // the simulated card
          0, DOWN, ENTER,  // Skip auto-detection
          ENTER, ENTER,    // I/O address 220, Continue
          0, DOWN, ENTER,  // IRQ 7 (it started on 5)
          ENTER,           // 8-bit DMA 1
          ENTER,           // 16-bit DMA 5
          ' ',             // the error box
          ENTER,           // Attempt to configure automatically
          TAB, ENTER,      // Cancel: the sound did not play
          ESCAPE, ESCAPE});
    EXPECT_TRUE(run_sound_utility(*setup));
    EXPECT_EQ(page.keys_left(), 0u);
    EXPECT_TRUE(seen_text("Sound hardware not found"));
    EXPECT_TRUE(seen_text("Check driver type and configuration"));
    EXPECT_TRUE(seen_text("Attempt to configure sound driver automatically"));
    // Cancel deleted the INI file: the earlier configuration is gone too.
    EXPECT_FALSE(fs::exists(dir / "dig.ini"));
    const DriverEntry* card = entry_named("Card digital");
    ASSERT_NE(card, nullptr);
    // The two sets of settings stay apart: used holds what automatic configuration found, while io
    // keeps the IRQ 7 entered by hand.
    EXPECT_EQ(card->used, SIMULATED_CARD_IO);
    EXPECT_EQ(card->io.irq, 7);
}

TEST_F(SoundConfigTest, WithMusicDriversOnlyTheMenuHasThreeItems) {
    standard_drivers();
    // The list file still has sections for these drivers; sections without a file are passed over
    // and give no entries.
    for (const char* name : {"hostsnd.dig", "simcard.dig", "null.dig"}) fs::remove(dir / name);
    // MDI.INI names the second entry: the list opens on it, with the INI's settings.
    write_text("MDI.INI", "DEVICE      card MUSIC\nDRIVER      SIMCARD.MDI\nIO_ADDR     220h\nIRQ         7\n"
                          "DMA_8_BIT   1\nDMA_16_BIT  5\n");
    keys({ENTER,           // Select and configure MIDI music driver
          ENTER,           // Select
          ESCAPE, ESCAPE,  // the driver options: another driver
          ESCAPE, ESCAPE,  // the list: back to the menu
          0, DOWN, ENTER,  // No MIDI music
          ESCAPE, ESCAPE});
    EXPECT_TRUE(run_sound_utility(*setup));
    EXPECT_EQ(page.keys_left(), 0u);
    EXPECT_TRUE(seen_text("MIDI music: card MUSIC"));
    EXPECT_FALSE(seen_text("Digital audio:"));
    // With one kind of driver there is nothing to line up, so the label has no leading blanks.
    EXPECT_FALSE(seen_text("   MIDI music:"));
    EXPECT_TRUE(seen_text("No MIDI music"));
    EXPECT_FALSE(seen_text("No digital audio"));
    EXPECT_TRUE(seen_text("Skip auto-detection and configure sound driver manually"));
    EXPECT_EQ(setup->midi_selection, 1);
    const DriverEntry* card = entry_named("Card music");
    ASSERT_NE(card, nullptr);
    // IRQ 7 comes from the INI file; the driver's own setting would be 5.
    EXPECT_EQ(card->io, (IoParameters{0x220, 7, 1, 5, {}}));
    // Choosing no music removes the file, which is how the choice is stored.
    EXPECT_FALSE(fs::exists(dir / "MDI.INI"));
    EXPECT_EQ(setup->menu_focus, 3);  // Done, the Escape field
}

TEST_F(SoundConfigTest, TheListShowsTheSelectedEntrysSpecialTextInTheMiddleRows) {
    standard_drivers();
    write_text("AILDRVR.LST", "[HOSTSND.DIG]\n.SPECIAL_TEXT\nAlpha\nBeta\nGamma\n.END_SPECIAL_TEXT\n[SIMCARD.DIG]\n");
    kit.init_window_kit();
    ASSERT_TRUE(read_driver_list(*setup));
    std::vector<std::string> rows;
    std::vector<int> attrs;
    // Only the first page is kept: once rows is filled, later calls return at once. The hook holds
    // references to locals, so no key may be read after this test ends.
    page.before_key = [&](const TextPage& p) {
        if (!rows.empty()) return;
        for (int r = 3; r <= 11; ++r) {
            rows.push_back(p.text_at(1, r, kSpecialWidth));
            attrs.push_back(p.attr_at(1, r));
        }
    };
    int selection = -1, top = 0;
    keys({ENTER});
    DriverEntry* chosen = choose_driver(*setup, "Available Digital Audio Drivers", DRIVER_TYPE_DIGITAL, selection, top);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "Host digital");
    EXPECT_EQ(selection, 0);
    const std::string blank(kSpecialWidth, ' ');
    // Nine rows are available for three lines, which leaves (9 - 3) / 2 = 3 blank rows above and
    // three below.
    const std::vector<std::string> want = {blank, blank, blank, special_text_line("Alpha"), special_text_line("Beta"),
                                           special_text_line("Gamma"), blank, blank, blank};
    EXPECT_EQ(rows, want);
    // In a text attribute the high digit is the background and the low one the foreground, so 0x1E
    // is yellow on blue. Blank rows must carry it too.
    for (int a : attrs) EXPECT_EQ(a, 0x1E);
    EXPECT_EQ(kit.open_windows(), 0);
}

TEST_F(SoundConfigTest, TheSoundMenusMatchTheirGoldenPages) {
    standard_drivers();
    write_text("AILDRVR.LST", "[HOSTSND.DIG]\n.ION\n[SIMCARD.DIG]\n.NAME\nSimulated sound card\n.IOD\n.SPECIAL_TEXT\n"
                              "A test card at I/O address 220h, IRQ 5, 8-bit DMA 1 and 16-bit DMA 5.\n"
                              ".END_SPECIAL_TEXT\n[HOSTSND.MDI]\n.ION\n");
    // The key is the number of key codes read when the page is due. Down counts as two, so the
    // list with the card selected comes after 5 codes and the options window after 6. A change to
    // the script below has to change these numbers.
    const std::map<int, std::string> goldens = {{0, "sound_menu"}, {5, "sound_driver_list"}, {6, "sound_driver_options"}};
    int taken = 0;
    page.before_key = [&](const TextPage& p) {
        auto it = goldens.find(page.keys_read());
        if (it == goldens.end()) return;
        SCOPED_TRACE(it->second);
        testing_grid::expect_golden(p, it->second);
        ++taken;
    };
    keys({0, DOWN, ENTER,  // configure digital audio
          0, DOWN,         // the simulated card
          ENTER,           // Select
          ESCAPE, ESCAPE, ESCAPE, ESCAPE, ESCAPE, ESCAPE});
    EXPECT_TRUE(run_sound_utility(*setup));
    // Without this count, a script that no longer reached one of the pages would pass without
    // comparing it.
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(page.keys_left(), 0u);
}

}  // namespace
}  // namespace vb
