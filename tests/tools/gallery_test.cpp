// The gallery over the built disc: every registered screen and pop-up is
// shot, and what the layout checks find is exactly the list of known
// findings (gallery_findings.txt), so a new fault fails and a mended one must
// leave the list. And the checks themselves, on shots made by hand.
#include "tools/lib/gallery.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "generic/elements.h"
#include "generic/screen_table.h"
#include "main/shell/notbuilt.h"
#include "main/shell/screens.h"
#include "platform/codec.h"
#include "tools/lib/disc_build.h"

#ifndef VB_GALLERY_DISC_DIR
#define VB_GALLERY_DISC_DIR ""
#endif

namespace vb {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

fs::path findings_file() { return source_dir() / "tests" / "tools" / "gallery_findings.txt"; }

// The known findings: "shot | check | what" a line, '#' to the end of a line
// a comment.
std::set<std::string> known_findings() {
    std::set<std::string> known;
    std::ifstream in(findings_file());
    std::string line;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) known.insert(line);
    }
    return known;
}

class Gallery : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path disc = VB_GALLERY_DISC_DIR;
        ASSERT_TRUE(fs::is_directory(disc / "scrns30")) << "the disc is built first (target disc): " << disc;
        work_ = new fs::path(fs::temp_directory_path() / ("vb-gallery-test-" + std::to_string(::getpid())));
        GalleryOptions o;
        o.disc = disc;
        o.work_dir = *work_;
        o.data_dir = source_dir() / "data";
        shots_ = new std::vector<GalleryShot>(run_gallery(o));
        layouts_ = new std::map<int, ScreenPictureLayout>(screen_picture_layouts(o.data_dir));
    }
    static void TearDownTestSuite() {
        if (work_) fs::remove_all(*work_);
        delete work_;
        delete shots_;
        delete layouts_;
        work_ = nullptr;
        shots_ = nullptr;
        layouts_ = nullptr;
    }
    static fs::path* work_;
    static std::vector<GalleryShot>* shots_;
    static std::map<int, ScreenPictureLayout>* layouts_;
};
fs::path* Gallery::work_ = nullptr;
std::vector<GalleryShot>* Gallery::shots_ = nullptr;
std::map<int, ScreenPictureLayout>* Gallery::layouts_ = nullptr;

TEST_F(Gallery, ShootsEveryRegisteredScreenOnceAndThePopUps) {
    ASSERT_NE(shots_, nullptr);
    std::map<int, int> shots_of;
    std::set<std::string> names;
    for (const GalleryShot& s : *shots_) {
        ++shots_of[s.screen];
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
    }
    const auto& table = shell_screen_table();
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        const ScreenDescriptor& d = table[static_cast<std::size_t>(n)];
        const bool registered = n != SCREEN_NONE_NUMBER && !screen_not_built(n) && !(d.elements.empty() && d.pictures.empty());
        EXPECT_EQ(shots_of[n], registered ? 1 : 0) << "screen " << n;
    }
    EXPECT_GE(shots_of[-1], 1) << "the message box";
    // The fixture is in mid-season: the standings and the box score show played games.
    for (const GalleryShot& s : *shots_) {
        if (s.screen != 0 && s.screen != 19) continue;
        EXPECT_TRUE(s.reached) << s.name;
        EXPECT_GE(s.texts.size() + s.painted_over.size(), 20u) << s.name;
    }
}

TEST_F(Gallery, FindsOnlyTheKnownFindingsAndEveryOneOfThem) {
    ASSERT_NE(shots_, nullptr);
    // The list may be empty once every finding is mended, but it is read.
    ASSERT_TRUE(fs::is_regular_file(findings_file())) << findings_file();
    std::set<std::string> known = known_findings();
    std::set<std::string> found;
    for (const GalleryShot& s : *shots_)
        for (const LayoutFinding& f : check_layout(s, *layouts_)) {
            found.insert(f.line());
            if (!known.count(f.line())) ADD_FAILURE() << "new finding: " << f.line() << "   # " << f.detail;
        }
    for (const std::string& k : known)
        if (!found.count(k)) ADD_FAILURE() << "mended: take it off the list: " << k;
}

// ---- the checks on shots made by hand ----

DrawnText element_text(std::string text, Rect box, int element, Rect in) {
    DrawnText t;
    t.text = t.whole = std::move(text);
    t.box = box;
    t.screen = 0;
    t.element = element;
    t.element_rect = in;
    return t;
}

std::set<std::string> checks_of(const GalleryShot& shot, const std::map<int, ScreenPictureLayout>& layouts = {}) {
    std::set<std::string> out;
    for (const LayoutFinding& f : check_layout(shot, layouts)) out.insert(f.check + " | " + f.what);
    return out;
}

TEST(GalleryChecks, FindTextsOutOfPlaceOverlappingCutAndPaintedOver) {
    GalleryShot shot;
    shot.name = "s";
    shot.reached = true;
    shot.texts.push_back(element_text("INSIDE", Rect{10, 10, 10, 40}, 0, Rect{8, 8, 14, 100}));
    shot.texts.push_back(element_text("LOW", Rect{30, 10, 12, 40}, 1, Rect{28, 8, 10, 100}));
    shot.texts.push_back(element_text("OFF", Rect{470, 10, 12, 40}, 2, Rect{460, 8, 30, 100}));
    DrawnText free_text;
    free_text.text = "OVER";
    free_text.box = Rect{12, 30, 10, 30};
    free_text.row = 12;
    free_text.column = 30;
    shot.texts.push_back(free_text);
    DrawnText cut = element_text("STARTING DEFENS", Rect{60, 10, 10, 90}, 3, Rect{58, 8, 14, 100});
    cut.whole = "STARTING DEFENSE";
    shot.texts.push_back(cut);
    // A text a later element erased.
    shot.painted_over.push_back({element_text("ERA", Rect{100, 10, 10, 30}, 4, Rect{98, 8, 14, 100}),
                                 DrawnElement{0, 5, Rect{95, 0, 40, 200}, true}});
    const auto found = checks_of(shot);
    EXPECT_EQ(found, (std::set<std::string>{"outside-element | element 1 of screen 0", "off-screen | element 2 of screen 0",
                                            "overlap | element 0 of screen 0 / text at 30,12",
                                            "cut | element 3 of screen 0",
                                            "covered | element 4 of screen 0 / element 5 of screen 0"}));
}

TEST(GalleryChecks, FindPlaceholdersElementsOffTheirBoxesAndUnreachedScreens) {
    // A picture drawn from a screen's own table: its first element is on a
    // box of it, and off every box once drawn a row lower.
    const auto layouts = screen_picture_layouts(source_dir() / "data");
    const auto drawn = screen_drawn_pictures();
    ASSERT_FALSE(drawn.empty());
    const auto [picture, n] = *drawn.begin();
    const auto g = element_geometry(shell_screen_table()[static_cast<std::size_t>(n)], 0);
    ASSERT_TRUE(g.has_value());
    GalleryShot shot;
    shot.name = "s";
    shot.reached = true;
    shot.picture = picture;
    shot.elements.push_back(DrawnElement{n, 0, Rect{g->top, g->left, g->height, g->width}, false});
    const std::string off = "off-box | elements 0 of screen " + std::to_string(n);
    EXPECT_FALSE(checks_of(shot, layouts).count(off));
    shot.elements[0].rect.top += 19;
    EXPECT_TRUE(checks_of(shot, layouts).count(off));

    int stand_in = 0;
    while (drawn.count(stand_in)) ++stand_in;
    GalleryShot plain;
    plain.reached = true;
    plain.picture = stand_in;
    EXPECT_TRUE(checks_of(plain, layouts).count("placeholder | picture " + picture_name(stand_in, ballpark_picture_codes())));

    GalleryShot unreached;
    unreached.texts.push_back(element_text("X", Rect{0, 0, 500, 700}, 0, Rect{}));
    EXPECT_EQ(checks_of(unreached), (std::set<std::string>{"reached | not entered"}));
}

TEST(GalleryChecks, FindEveryScreenOnTheBoxesOfThePictureItShows) {
    // Every element of a built screen, drawn where its table puts it, is on
    // a box of its picture, also when another screen draws that picture (the
    // watch views over the standings' pictures).
    const auto layouts = screen_picture_layouts(source_dir() / "data");
    const auto& table = shell_screen_table();
    int shared = 0;
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        const ScreenDescriptor& d = table[static_cast<std::size_t>(n)];
        const int picture = SCREEN_INFO[static_cast<std::size_t>(n)].picture;
        if (screen_not_built(n) || d.elements.empty() || !layouts.count(picture)) continue;
        if (screen_drawn_pictures().at(picture) != n) ++shared;
        GalleryShot shot;
        shot.name = "screen " + std::to_string(n);
        shot.reached = true;
        shot.picture = picture;
        for (int e = 0; e < static_cast<int>(d.elements.size()) && d.elements[static_cast<std::size_t>(e)].type != 0; ++e)
            if (const auto g = element_geometry(d, e))
                shot.elements.push_back(DrawnElement{n, e, Rect{g->top, g->left, g->height, g->width}, false});
        for (const std::string& f : checks_of(shot, layouts))
            EXPECT_NE(f.rfind("off-box", 0), 0u) << shot.name << ": " << f;
    }
    EXPECT_GE(shared, 2);
}

}  // namespace
}  // namespace vb
