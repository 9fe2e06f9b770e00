#include "tools/lib/disc_build.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "generic/screen_table.h"
#include "main/season/dayloop.h"
#include "main/shell/cards.h"
#include "main/shell/notbuilt.h"
#include "main/shell/screens.h"
#include "main/shell/stadiums.h"
#include "platform/codec.h"
#include "tools/lib/disc_ballparks.h"
#include "tools/lib/disc_classics.h"
#include "tools/lib/disc_fonts.h"
#include "tools/lib/disc_help.h"
#include "tools/lib/disc_music.h"
#include "tools/lib/disc_palette.h"
#include "tools/lib/disc_pictures.h"
#include "tools/lib/disc_portraits.h"
#include "tools/lib/disc_records.h"
#include "tools/lib/disc_sound.h"
#include "tools/lib/disc_sprites.h"
#include "tools/lib/disc_voices.h"
#include "tools/lib/disc_video.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/disc_setup.h"
#include "tools/lib/schedule_files.h"
#include "tools/lib/seasonrun.h"
#include "tools/lib/teamgen.h"

namespace vb {
namespace {

// Makes item 0..n-1 with make(i) on several threads and hands them to use(i,
// item) in order, so the files are written in the same order every run.
template <typename Make, typename Use>
void in_parallel(int n, Make make, Use use) {
    using Item = decltype(make(0));
    std::vector<Item> items(static_cast<std::size_t>(n));
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    std::exception_ptr failure;
    std::mutex failure_lock;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            try {
                for (int i = t; i < n; i += threads) items[static_cast<std::size_t>(i)] = make(i);
            } catch (...) {
                std::lock_guard<std::mutex> g(failure_lock);
                if (!failure) failure = std::current_exception();
            }
        });
    for (std::thread& th : pool) th.join();
    if (failure) std::rethrow_exception(failure);
    for (int i = 0; i < n; ++i) use(i, items[static_cast<std::size_t>(i)]);
}

// Files of the program directory's extras30\ go to both copies.
void write_extras(DiscTree& tree, const std::string& name, std::span<const u8> bytes) {
    tree.write("vintage\\extras30\\" + name, bytes);
    tree.write("extras30\\" + name, bytes);
}

void write_palettes(DiscTree& tree) {
    for (const PaletteFile& s : screen_palettes()) {
        const Palette p = s.name == "editcolo.pal" ? make_colour_editor_palette() : make_palette(s.red, s.green, s.blue);
        write_extras(tree, std::string(s.name), palette_bytes(p));
    }
}

// The pictures of the screens built so far are drawn from their own element
// rectangles (the first built screen that shows a picture draws it); every
// other name of the picture table gets its plain titled picture.
// Elements a screen draws only at times, over other elements (the time
// machine's travel texts over its era list), and the year that the awards
// and the year in review show on the title band beside the picture's title:
// no panel for them.
struct TransientElements {
    int screen;
    std::array<int, 2> elements;
};
constexpr TransientElements kTransient[] = {{83, {21, 22}}, {67, {23, 23}}, {49, {19, 19}}};
// Screens shown over a picture another screen draws, with elements of their
// own (the watch views' buttons under the standings, the stadium viewer's
// bar buttons): the picture has their boxes too.
constexpr int kSharingScreens[] = {WATCH_DIVISIONS, WATCH_LEAGUE_STANDINGS, STADIUM_VIEW_SCREEN};

// The screens' pictures, with the element labels read once by the caller.
std::map<int, ScreenPictureLayout> screen_picture_layouts(const std::filesystem::path& data_dir,
                                                          const std::map<int, std::vector<ElementLabel>>& element_labels) {
    std::map<int, ScreenPictureLayout> layouts;
    auto labels = parse_picture_labels(read_data_file(data_dir / "picture_labels.csv"));
    const auto& table = shell_screen_table();
    for (const auto& [picture, n] : screen_drawn_pictures()) {
        const ScreenDescriptor& d = table[static_cast<std::size_t>(n)];
        ScreenPictureLayout layout;
        // The standings, the league schedule and the team calendar carry
        // their title in their own banner field (the league's or the team's
        // name), where the picture's title band would stand; so do the
        // season set-up, the league scoreboard and the post-season games of
        // background play (the universe's name, the league's name, the
        // league's name or the championship).
        if (picture != 1 && picture != 2 && picture != 4 && picture != 106) layout.title = picture_title(picture);
        // The player statistics editor's portrait stands where a title would.
        if (picture == 10 || picture == 34 || picture == 36 || picture == 66) layout.title.clear();
        layout.elements = d.elements;
        layout.data = d.data;
        layout.headers = d.headers;
        layout.labels = labels[picture];
        if (const auto it = element_labels.find(n); it != element_labels.end()) {
            const auto placed = place_element_labels(it->second, d.elements, d.data);
            layout.labels.insert(layout.labels.end(), placed.begin(), placed.end());
        }
        layout.trophy = n == 25;  // the trophy screen
        for (const TransientElements& t : kTransient)
            if (t.screen == n) layout.transient.assign(t.elements.begin(), t.elements.end());
        layouts.emplace(picture, std::move(layout));
    }
    for (const int n : kSharingScreens) {
        const ScreenDescriptor& d = table[static_cast<std::size_t>(n)];
        const auto it = layouts.find(SCREEN_INFO[static_cast<std::size_t>(n)].picture);
        if (screen_not_built(n) || d.elements.empty() || it == layouts.end()) continue;
        it->second.also.push_back({d.elements, d.data});
    }
    return layouts;
}

}  // namespace

std::map<int, ScreenPictureLayout> screen_picture_layouts(const std::filesystem::path& data_dir) {
    return screen_picture_layouts(data_dir, parse_element_labels(read_data_file(data_dir / "element_labels.csv")));
}

std::map<int, int> screen_drawn_pictures() {
    std::map<int, int> drawn;
    const auto& table = shell_screen_table();
    // Pictures a list screen loads besides (or before another screen of) its
    // own: the line-up pictures are drawn from the Manager screens, the
    // rotation and starting pitcher pictures of every era from their screens;
    // the universe names editor's picture, which the stadium viewer's table
    // entry names too, from the editor (the viewer covers it with the park).
    struct Drawn {
        int picture, screen;
    };
    static constexpr Drawn kListPictures[] = {
        {53, 51}, {54, 52}, {55, 52}, {58, 53}, {194, 53}, {195, 53}, {8, 9}, {197, 9}, {198, 9}, {78, 62}, {77, 75},
    };
    for (const Drawn& p : kListPictures) {
        if (screen_not_built(p.screen) || table[static_cast<std::size_t>(p.screen)].elements.empty()) continue;
        drawn.emplace(p.picture, p.screen);
    }
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        const int picture = SCREEN_INFO[static_cast<std::size_t>(n)].picture;
        if (screen_not_built(n) || picture < 0 || picture >= kPictureCount || drawn.count(picture)) continue;
        if (table[static_cast<std::size_t>(n)].elements.empty()) continue;
        // The ballparks' history pages and close-ups (the close-up screen's
        // table entry names the first of them) show the ballparks.
        if (picture >= FIRST_HISTORY_PICTURE && picture < 191) continue;
        drawn.emplace(picture, n);
    }
    return drawn;
}

namespace {

// The ballpark of each row of the ballpark picture table whose prefix is one
// of our ballparks' codes.
std::map<int, BallparkFacts> ballpark_facts(const DiscOptions& o) {
    std::map<int, BallparkFacts> facts;
    const auto rows = parse_ballparks_csv(read_data_file(o.data_dir / "ballparks.csv"));
    for (std::size_t r = 0; r < BALLPARK_PICTURE_ROWS.size(); ++r) {
        for (const BallparkRow& b : rows) {
            std::string prefix = b.code.substr(0, 4);
            for (char& ch : prefix) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (prefix != BALLPARK_PICTURE_ROWS[r].prefix) continue;
            BallparkFacts f;
            f.name = b.name;
            f.lines.push_back(std::string(b.dome ? "A domed ballpark" : "An open-air ballpark") + " of " +
                              std::to_string(b.capacity) + " seats.");
            f.lines.push_back("Left field " + std::to_string(b.fences[0]) + " feet, center field " +
                              std::to_string(b.fences[2]) + ", right field " + std::to_string(b.fences[4]) + ".");
            f.lines.push_back("Summer days average " + std::to_string(b.temp_jul) + " degrees.");
            facts.emplace(static_cast<int>(r), std::move(f));
            break;
        }
    }
    return facts;
}

void write_pictures(DiscTree& tree, const DiscOptions& o) {
    const std::vector<std::string> codes = ballpark_picture_codes();
    const auto element_labels = parse_element_labels(read_data_file(o.data_dir / "element_labels.csv"));
    const std::map<int, ScreenPictureLayout> built = screen_picture_layouts(o.data_dir, element_labels);
    const std::map<int, BallparkFacts> facts = ballpark_facts(o);
    auto park_of = [&](int n) -> const BallparkFacts* {
        const int row = n >= 111 && n <= 158 ? (n - 111) / 3 : n >= 159 && n <= 190 ? (n - 159) / 2 : -1;
        const auto it = facts.find(row);
        return it == facts.end() ? nullptr : &it->second;
    };
    picture_fonts();  // rasterised once, before the threads share them
    in_parallel(
        kPictureCount,
        [&](int n) {
            const auto it = built.find(n);
            return cmp_of(it != built.end() ? draw_screen_background(it->second) : plain_picture(n, park_of(n)));
        },
        [&](int n, const std::vector<u8>& file) { tree.write("scrns30\\" + picture_name(n, codes), file); });
    // The pop-ups built so far lay their rows over these overlays.
    struct PopUp {
        int screen, overlay, x, y;
    };
    static constexpr PopUp kPopUps[] = {{2, 3, 39, 79},    {79, 107, 39, 79}, {38, 40, 250, 0},
                                        {42, 44, 190, 90}, {72, 76, 200, 150}, {73, 15, 136, 110},
                                        {BATTER_CARD_SCREEN, CARD_OVERLAY, CARD_OVERLAY_X, CARD_OVERLAY_Y},
                                        {PITCHER_CARD_SCREEN, CARD_OVERLAY + 1, CARD_OVERLAY_X, CARD_OVERLAY_Y},
                                        {FIELDER_CARD_SCREEN, CARD_OVERLAY + 2, CARD_OVERLAY_X, CARD_OVERLAY_Y},
                                        {88, 192, 190, 90}, {89, 192, 190, 90}, {45, 47, 105, 165},
                                        {60, 63, 90, 180}, {64, 67, 90, 65}};
    std::vector<OverlayScreen> popups;
    for (const PopUp& p : kPopUps) {
        if (screen_not_built(p.screen)) continue;
        const ScreenDescriptor& d = shell_screen_table()[static_cast<std::size_t>(p.screen)];
        OverlayScreen s{p.overlay, p.x, p.y, d.elements, d.data, {}};
        if (const auto it = element_labels.find(p.screen); it != element_labels.end())
            s.labels = place_element_labels(it->second, d.elements, d.data, SCREEN_WIDTH, SCREEN_HEIGHT, p.x, p.y);
        popups.push_back(std::move(s));
    }
    for (const Overlay& o : make_overlays(popups))
        tree.write("ovrlys30\\" + picture_name(o.number, codes), cmp_of(o.picture, 255));
}

void write_fonts(DiscTree& tree) {
    for (const BitmapFontDesc& s : bitmap_font_descs()) write_extras(tree, std::string(s.file), bitmap_font_file(s));
    for (const SpriteFontDesc& s : sprite_font_descs()) tree.write("anms30\\" + std::string(s.file), sprite_font_file(s));
    tree.write("anms30\\misc.ani", serialize_ani(make_misc_frames()));
    tree.write("anms30\\misc2.ani", serialize_ani(make_misc2_frames()));
}

void write_ballparks(DiscTree& tree, const DiscOptions& o) {
    const auto rows = parse_ballparks_csv(read_data_file(o.data_dir / "ballparks.csv"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BallparkRow& row = rows[i];
        const StadiumRecord rec = make_stadium_record(row);
        const auto* b = reinterpret_cast<const u8*>(&rec);
        tree.write("sdms30\\" + row.code + ".cfg", std::span<const u8>(b, sizeof rec));
        write_extras(tree, row.code + ".pal", palette_bytes(make_ballpark_palette(static_cast<int>(i))));
    }
    if (!o.ballpark_pictures) return;
    struct Pictures {
        std::vector<u8> hires, lores;
    };
    in_parallel(
        static_cast<int>(rows.size()),
        [&](int i) {
            const Canvas big = draw_ballpark(rows[static_cast<std::size_t>(i)], i);
            return Pictures{big.pixels, cmp_of(half_size(big))};
        },
        [&](int i, const Pictures& p) {
            const std::string& code = rows[static_cast<std::size_t>(i)].code;
            tree.write("sdms30\\hires\\" + code + ".sdm", p.hires);
            tree.write("sdms30\\lores\\" + code + ".cmp", p.lores);
        });
}

void write_music(DiscTree& tree, const DiscOptions& o) {
    for (const Tune& t : parse_tunes(read_data_file(o.data_dir / "tunes.txt")))
        tree.write("music30\\" + t.file, raw_samples(synthesise_tune(t)));
}

void write_era_files(DiscTree& tree, const DiscOptions& o) {
    const auto seasons = parse_league_totals_csv(read_data_file(o.data_dir / "league_totals.csv"));
    for (const EraFile& f : build_era_files(seasons)) tree.write("data30\\" + f.name, f.bytes);
}

void write_name_lists(DiscTree& tree, const DiscOptions& o) {
    static constexpr std::string_view kLists[] = {"firstm.txt", "firstf.txt", "last1.txt", "last2.txt",
                                                  "last3.txt",  "last4.txt",  "last5.txt"};
    for (std::string_view n : kLists)
        tree.write_text("NAMES30\\" + std::string(n), read_data_file(o.data_dir / "names30" / n));
}

// The six prebuilt schedules, each checked before it is written.
void write_schedules(DiscTree& tree) {
    for (const PrebuiltScheduleFile& f : prebuilt_schedule_files()) {
        const std::vector<u8> bytes = build_prebuilt_schedule(f.set, f.league, f.seed);
        const std::string name = prebuilt_schedule_file_name(f.set, f.league);
        const auto faults = validate_schedule_file(bytes, prebuilt_schedule_rules(f.set, f.league));
        if (bytes.empty() || !faults.empty())
            throw std::runtime_error("schedule " + name + " fails its checks" + (faults.empty() ? "" : ": " + faults[0]));
        write_extras(tree, name, bytes);
    }
}

// The prebuilt universe VINTAGE under vintage\teams30\, its first season
// built from the prebuilt schedules written before it, and the list of the
// CD's universes, classics.lst: a 32-bit count, 250 descriptions of 15 bytes
// and 250 directory names of 13 bytes.
void write_universes(DiscTree& tree, const DiscOptions& o) {
    NameLists names;
    load_name_lists(o.data_dir / "names30", names);
    UniverseGenOptions u;
    u.name = "VINTAGE";
    u.display_name = "VINTAGE";
    u.abbreviation = "VIN";
    u.league_names = {"CLASSIC LEAGUE", "VINTAGE LEAGUE"};
    u.league_abbreviations = {"CL", "VL"};
    u.team_names = parse_team_names(read_data_file(o.data_dir / "team_names.csv"));
    for (const BallparkRow& b : parse_ballparks_csv(read_data_file(o.data_dir / "ballparks.csv")))
        if (b.dome) u.domed_ballparks.push_back(b.code);
    // Its players play like the universe's year.
    if (!true_to_year(u, read_league_totals_file(o.data_dir / "league_totals.csv"), o.universe_year))
        throw std::runtime_error("the league totals have no season " + std::to_string(o.universe_year));
    if (!generate_universe(o.universe_seed, o.universe_year, tree.host_path("vintage"), names, u))
        throw std::runtime_error("the universe VINTAGE cannot be written");
    // It ships with its first season built, so its games can be played at once.
    std::string error;
    if (!build_first_season(tree.host_path("vintage"), tree.root(), u.name, o.universe_seed, error))
        throw std::runtime_error("the first season of VINTAGE cannot be built: " + error);
    std::vector<ClassicsEntry> entries = {{u.display_name, u.name}};
    std::error_code ec;
    if (!o.history_dir.empty() && std::filesystem::is_directory(o.history_dir, ec)) {
        const auto classics = write_classic_universes(tree.host_path("vintage"), o.history_dir,
                                                      CLASSIC_SEASONS, o.universe_seed);
        entries.insert(entries.end(), classics.begin(), classics.end());
    }
    tree.write("vintage\\teams30\\classics.lst", make_classics_list(entries));
}

}  // namespace

std::string read_data_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

DiscSummary build_disc(const std::filesystem::path& root, const DiscOptions& options) {
    DiscTree tree(root);
    tree.make_directories();
    // Each step's time goes to the log, so a slow step shows in the build.
    auto step = [&](const char* what, auto&& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        if (options.log_times) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            std::fprintf(stderr, "  %-12s %6lld ms\n", what, static_cast<long long>(ms.count()));
        }
    };
    step("palettes", [&] { write_palettes(tree); });
    step("pictures", [&] { write_pictures(tree, options); });
    step("fonts", [&] { write_fonts(tree); });
    step("ballparks", [&] { write_ballparks(tree, options); });
    step("portraits", [&] { tree.write("port30\\portrait.ani", make_portrait_archive(options.portraits)); });
    step("music", [&] {
        if (options.music) write_music(tree, options);
    });
    step("videos", [&] {
        for (const DiscVideo& v : make_videos(options.video_frames)) tree.write("video30\\" + v.name, v.bytes);
    });
    step("era files", [&] { write_era_files(tree, options); });
    step("name lists", [&] { write_name_lists(tree, options); });
    step("help", [&] {
        const std::string help = make_help_text(read_data_file(options.data_dir / "help.txt"));
        write_extras(tree, "help.txt", std::span<const u8>(reinterpret_cast<const u8*>(help.data()), help.size()));
    });
    step("record book", [&] {
        tree.write("vintage\\records.set", make_record_book_template(read_data_file(options.data_dir / "records_set.csv")));
    });
    step("sound setup", [&] { write_sound_setup_files(tree); });
    step("schedules", [&] { write_schedules(tree); });
    step("voices", [&] { write_voice_archives(tree.root()); });
    step("setup files", [&] {
        // The program directory's video drivers and test picture, which the
        // installer copies with the rest of vintage\.
        for (const auto& [name, bytes] : setup_driver_files()) tree.write("vintage\\" + name, bytes);
        tree.write("vintage\\test.lbm",
                   make_lbm_file(test_picture_pixels(), test_picture_palette(), kScreenWidth, kScreenHeight, true));
    });
    step("universes", [&] {
        if (options.universes) write_universes(tree, options);
    });
    return DiscSummary{tree.written().size(), tree.bytes_written()};
}

}  // namespace vb
