// A small disc and program directory for the shell's headless runs: test
// fonts and sprite sets, flat palettes and pictures, a help text at the
// fixed topic lengths, a three-frame logo video, system.30 and a universe.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "generic/font.h"
#include "generic/kit_fixture.h"
#include "generic/records.h"
#include "generic/screen_table.h"
#include "main/shell/help.h"
#include "main/shell/startup.h"
#include "platform/codec.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/videofile.h"

namespace vb::shell_test {

namespace fs = std::filesystem;

inline void write_bytes(const fs::path& p, const void* data, std::size_t n) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}
inline void write_bytes(const fs::path& p, const std::vector<u8>& v) { write_bytes(p, v.data(), v.size()); }
inline std::vector<u8> read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Screen pictures the shell shows: picture 0 (behind an early question), the
// credits, the title sequence and the pictures of every screen.
inline std::vector<int> shell_pictures() {
    std::vector<int> v = {0, 95, 100, 101, 102, 103, 104, 110};
    for (int n = 199; n <= 232; ++n) v.push_back(n);
    // Every other picture with a name of its own (the screens choose some
    // at run time, by era or designated-hitter rule).
    for (int n = 1; n < 199; ++n)
        if (std::find(v.begin(), v.end(), n) == v.end() && !picture_name(n).empty()) v.push_back(n);
    return v;
}

inline int picture_colour(int n) { return (n >= 199 ? 199 : n) % 200 + 20; }

// A flat full-screen picture; each colour is compressed once per test run.
inline const std::vector<u8>& picture_file(int colour) {
    static std::map<int, std::vector<u8>> cache;
    auto& bytes = cache[colour];
    if (bytes.empty())
        bytes = make_cmp_file(std::vector<u8>(kScreenBytes, static_cast<u8>(colour)), kScreenWidth, kScreenHeight);
    return bytes;
}

struct ShellTest : ::testing::Test {
    fs::path root, prog, cd;
    std::unique_ptr<Platform> platform;
    ProgramState state;
    std::unique_ptr<Program> program;

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        prog = root / "prog";
        cd = root / "cd";
        // Fonts.
        for (int n = 0; n < BITMAP_FONTS; ++n) {
            const auto font = serialize_bitmap_font(kit_test::test_bitmap_font(n == 1 ? 10 : 8));
            write_bytes(prog / "extras30" / std::string(BITMAP_FONT_FILES[n]), *font);
        }
        for (int n = 0; n < SPRITE_FONTS; ++n)
            write_bytes(cd / "anms30" / std::string(SPRITE_FONT_FILES[n]),
                        serialize_sprite_font(kit_test::test_sprite_font(n)));
        write_bytes(cd / "anms30" / "misc.ani", serialize_sprite_frames(kit_test::misc_frames()));
        write_bytes(cd / "anms30" / "misc2.ani", serialize_sprite_frames(kit_test::misc2_frames()));
        // Palettes: every colour component of file k is 10 + k.
        std::vector<std::string> palettes = {"main.pal", "title.pal", "credits.pal", "park.pal"};
        for (int i = 0; i < 14; ++i)
            if (i != PALETTE_STADIUM) palettes.emplace_back(palette_file_name(i));
        for (std::size_t k = 0; k < palettes.size(); ++k)
            write_bytes(prog / "extras30" / palettes[k], std::vector<u8>(768, static_cast<u8>(10 + k)));
        // Pictures: picture n is filled with colour n % 200 + 20, the title
        // pictures all with the first one's.
        for (int n : shell_pictures()) write_bytes(cd / "scrns30" / picture_name(n), picture_file(picture_colour(n)));
        // Overlays: the question box (11), the choosers' (3, 107, 40), the
        // print pop-up's (76), the cards' (72..74), the universe list's (44),
        // the stadium list's (192), the name pop-ups' (47, 63) and the player
        // picker's (67).
        for (auto [n, w, h] : {std::tuple{11, 368, 150}, {3, 560, 360}, {107, 560, 360}, {40, 140, 330}, {76, 340, 150}, {72, 460, 380}, {73, 460, 380}, {74, 460, 380}, {44, 330, 160},
                               {192, 340, 270}, {47, 430, 150}, {63, 460, 200}, {67, 490, 380}}) {
            std::vector<u8> box(static_cast<std::size_t>(w * h), 200);
            box[0] = 255;
            write_bytes(cd / "ovrlys30" / picture_name(n), make_cmp_file(box, w, h, 255));
        }
        // The logo: three frames.
        {
            VideoEncoder enc(kScreenWidth, kScreenHeight, 66667);
            Palette pal{};
            pal.fill(33);
            for (int f = 0; f < 3; ++f) enc.add_frame(std::vector<u8>(kScreenBytes, static_cast<u8>(f + 1)), &pal);
            write_bytes(cd / "video30" / "makerlog.smk", enc.finish());
        }
        // Help text: each topic a heading and body lines.
        {
            std::ofstream out(prog / "extras30" / "help.txt");
            for (int t = 0; t < HELP_TOPICS; ++t)
                for (int l = 0; l < HELP_TOPIC_LENGTHS[static_cast<std::size_t>(t)]; ++l)
                    out << (l == 0 ? "TOPIC " + std::to_string(t) : " body of topic " + std::to_string(t)) << "\n";
        }
        // system.30 and the universe TESTU.
        SystemRecord s;
        default_system_record(s);
        s.current_universe.set("TESTU");
        s.title_seen = 1;
        write_system(s);
        write_universe(make_universe("TESTU"));
        state.program_dir = prog;
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        state.free_space_provider = [](std::uint64_t& free) {
            free = 1ull << 40;
            return true;
        };
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(root);
    }

    static std::unique_ptr<UniverseRecord> make_universe(const std::string& name) {
        auto u = std::make_unique<UniverseRecord>();
        std::memset(u.get(), 0, sizeof *u);
        u->directory.set(name);
        for (LeagueRecord& l : u->league) {
            for (ScheduleEntry& e : l.schedule) blank_schedule_entry(e);
            l.postseason[8] = 255;
        }
        return u;
    }
    void write_universe(const std::unique_ptr<UniverseRecord>& u, const fs::path& dir = {}) {
        std::string lower = u->directory.str();
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const fs::path d = dir.empty() ? prog / "teams30" / lower : dir;
        write_bytes(d / (lower + ".m30"), u.get(), sizeof *u);
    }
    // A team file with its name, and its stem in a league slot.
    void add_team(UniverseRecord& u, int league, int slot, const std::string& stem, const std::string& name,
                  int division = 0) {
        u.league[league].team_stems[slot].set(stem);
        u.league[league].team_names[slot].set(name);
        auto t = std::make_unique<TeamRecord>();
        std::memset(t.get(), 0, sizeof *t);
        t->name.set(name);
        t->stem.set(stem);
        t->division = static_cast<u8>(division);
        std::string lower = u.directory.str();
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        write_bytes(prog / "teams30" / lower / (stem + ".t30"), t.get(), sizeof *t);
    }
    void write_system(const SystemRecord& s) { write_bytes(prog / "system.30", &s, sizeof s); }
    SystemRecord read_system() {
        SystemRecord s;
        const auto b = read_bytes(prog / "system.30");
        EXPECT_EQ(b.size(), sizeof s);
        std::memcpy(&s, b.data(), std::min(b.size(), sizeof s));
        return s;
    }

    // The platform with its script, and the program over it (not started).
    void make(std::vector<InputEvent> script) {
        platform = Platform::create_headless(std::move(script), 400000);
        program = std::make_unique<Program>(*platform, state);
    }
    // The program started on the fixture's CD.
    void start(std::vector<InputEvent> script) {
        make(std::move(script));
        start_up(*program, 2, cd.string());
    }
    ScreenRunner& r() { return *program->runner; }
    ScriptedInput& input() { return *platform->scripted_input(); }
    bool box_shown(const std::string& text) const {
        for (const std::string& b : program->boxes)
            if (b.rfind(text, 0) == 0) return true;
        return false;
    }
    // A left click at (x, y).
    static std::vector<InputEvent> click(int x, int y) {
        return {InputEvent::move(x, y), InputEvent::press(), InputEvent::release()};
    }
    static std::vector<InputEvent> keys(std::initializer_list<int> codes) {
        std::vector<InputEvent> v;
        for (int c : codes) v.push_back(InputEvent::key(c));
        return v;
    }
};

inline std::vector<InputEvent> operator+(std::vector<InputEvent> a, const std::vector<InputEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr int ESC = 27, ENTER = 13, UP = 584, DOWN = 592, LEFT = 587, RIGHT = 589;

}  // namespace vb::shell_test
