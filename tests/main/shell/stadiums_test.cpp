/*
 * Drives the stadium history, chooser and viewer screens headlessly, with scripted clicks on the
 * centres of their elements. The fixture adds ballpark files to the disc that the shell fixture
 * builds. Tests start the program, hook the draw trace, run a screen until its script leaves it,
 * then check the return code, the pictures drawn and the state kept for each screen. The hook
 * lives in the running program, so it has to be set again after every start.
 */
#include "main/shell/stadiums.h"

#include <gtest/gtest.h>

#include "generic/ballpark_pictures.h"
#include "main/manager/layout.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

// A disc with ballparks: their records, the ballpark pages, one large
// picture and its palette.
struct Stadiums : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        const auto codes = ballpark_picture_codes();
        // These pages are named through the ballpark codes, so the name needs the code table as
        // its second argument.
        for (int n = FIRST_HISTORY_PICTURE; n <= 190; ++n)
            write_bytes(cd / "scrns30" / picture_name(n, codes), picture_file(picture_colour(n)));
        write_bytes(prog / "extras30" / "fenway.pal", std::vector<u8>(768, 20));
        std::vector<u8> big(STADIUM_PICTURE_BYTES);
        // Values run from 0 to 250 and then repeat, so neighbouring pixels differ and a view
        // shifted by one column shows up in the back buffer.
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<u8>(i % 251);
        write_bytes(cd / "sdms30" / "hires" / "fenway.sdm", big);
    }
    // Only the name is filled in; the rest of the record stays zero. The file's stem is the code
    // by which the screens know the park.
    void park(const std::string& code, const std::string& name) {
        StadiumRecord s{};
        s.name.set(name);
        write_bytes(cd / "sdms30" / (code + ".cfg"), &s, sizeof s);
    }
    std::vector<int> pictures;
    // Call after start(), which builds the program that holds the hook. Numbers are added to the
    // list until a test clears it.
    void trace_pictures() {
        r().runner().draw_trace = [this](const DrawTraceEvent& e) {
            if (e.kind == DrawTraceEvent::Kind::picture) pictures.push_back(e.number);
        };
    }
    // An element without a centre fails the test but still yields a click, because a function
    // returning a value can't use a fatal assertion.
    static std::vector<InputEvent> on(const ScreenDescriptor& d, int e) {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(d, e, x, y)) << e;
        return click(x, y);
    }
};

TEST_F(Stadiums, TheHistoryShowsTheRowOfItsCodesPrefixAndRowZeroForAnUnknownCode) {
    struct Case {
        const char* code;
        // Each row has three pages from 111 on, so row 4 begins at 111 + 3 * 4 = 123 and row 15 at
        // 111 + 45 = 156.
        int first;
    };
    // FENW is row 4, BRAV row 15; "fen" is too short to match and "zzzz" matches nothing.
    const Case cases[] = {{"fenway", 123}, {"BRAVESFD", 156}, {"zzzz", 111}, {"fen", 111}};
    const auto& d = stadium_history_screen();
    for (const Case& c : cases) {
        start({});
        trace_pictures();
        pictures.clear();
        // Back on the first page does nothing; forward twice, and a third
        // time on the last page does nothing; then MAIN MENU.
        input().append(on(d, 2) + on(d, 3) + on(d, 3) + on(d, 3) + on(d, 7));
        EXPECT_EQ(show_stadium_history(state, c.code, HISTORY_FROM_MENU), 5) << c.code;
        // Exactly three numbers also show that the two dead clicks redraw no page.
        EXPECT_EQ(pictures, (std::vector<int>{c.first, c.first + 1, c.first + 2})) << c.code;
    }
}

TEST_F(Stadiums, TheLastButtonReadsMainMenuOnlyFromTheMainMenu) {
    start({});
    const auto& d = stadium_history_screen();
    for (auto [mode, want] : {std::pair{HISTORY_FROM_MENU, "MAIN MENU"}, {HISTORY_FROM_VIEWER, "DONE"},
                              {HISTORY_FROM_STADIUMS, "DONE"}}) {
        // The label depends on the stored mode alone, so it can be read without running the
        // screen.
        stadium_history(state).mode = mode;
        TextStyle style{};
        std::string text;
        d.text(state, 7, 0, style, text);
        EXPECT_EQ(text, want) << mode;
    }
}

TEST_F(Stadiums, TheCloseUpsOfTheHistoryAndTheParkWithOnlyOne) {
    const auto& d = stadium_history_screen();
    const auto& closeup = stadium_closeup_screen();
    start(on(d, 1) + on(closeup, 0) + on(d, 0) + on(closeup, 0) + on(d, 7));
    trace_pictures();
    EXPECT_EQ(show_stadium_history(state, "FENWAY", HISTORY_FROM_STADIUMS), RESULT_STAY);
    // The page returns after each close-up: element 1 opens 168 and element 0 opens 167, both for
    // row 4.
    EXPECT_EQ(pictures, (std::vector<int>{123, 168, 123, 167, 123}));
    // The coliseum has no second close-up: the area does nothing.
    pictures.clear();
    input().append(on(d, 1) + on(d, 0) + on(closeup, 0) + on(d, 7));
    EXPECT_EQ(show_stadium_history(state, "coliseum", HISTORY_FROM_STADIUMS), RESULT_STAY);
    // Had the dead area opened anything, another number would stand between 117 and 163.
    EXPECT_EQ(pictures, (std::vector<int>{117, 163, 117}));
}

TEST_F(Stadiums, StadiumHistoriesFromTheMainMenuListsTheCdsParksAndShowsTheChosenOne) {
    park("fenway", "Fenway Yard");
    park("harbor", "Harbor Street Park");
    write_bytes(cd / "sdms30" / "short.cfg", std::vector<u8>(100, 1));  // not a stadium record
    const auto& choice = stadium_choice_screen();
    // Row 1 of the chooser is the second park, harbor, as the list is in file name order.
    start(on(choice, 1) + on(stadium_history_screen(), 7));
    trace_pictures();
    EXPECT_EQ(run_main_command(state, 3), 5);
    EXPECT_EQ(program->screens, (std::vector<int>{STADIUM_CHOICE_SCREEN, STADIUM_HISTORY_SCREEN}));
    EXPECT_EQ(stadium_choice(state).count, 2);
    EXPECT_EQ(stadium_choice(state).name[1].str(), "Harbor Street Park");
    EXPECT_EQ(stadium_history(state).code, "harbor");
    EXPECT_EQ(pictures, (std::vector<int>{111}));  // HARB is row 0
}

TEST_F(Stadiums, TheListTakesTheFirst28Files) {
    for (int k = 0; k < 30; ++k) park("park" + std::to_string(10 + k), "PARK " + std::to_string(k));
    start({});
    EXPECT_EQ(list_stadium_files(state), STADIUM_CHOICE_ENTRIES);
    // Thirty files run from park10 to park39; entry 27 is the last kept, so park38 and park39 drop
    // out.
    EXPECT_EQ(stadium_choice(state).code[27].str(), "park37");
}

TEST_F(Stadiums, TheViewerScrollsWithinThePictureAndStopsAtItsEdges) {
    const auto& d = stadium_view_screen();
    start({});
    struct Case {
        // Clicks add up: (420, 287) lies 100 right of and 50 below the middle, giving column 100,
        // row 50. Going on to (100, 60) would give column -120 and row -127, both held at 0.
        std::vector<std::vector<InputEvent>> clicks;
        int row, column;
    };
    // A click centres the view on it: (320, 237) is the middle.
    const Case cases[] = {
        {{click(320, 237)}, 0, 0},
        {{click(420, 287)}, 50, 100},
        {std::vector<std::vector<InputEvent>>(8, click(520, 400)), STADIUM_VIEW_LAST_ROW, STADIUM_VIEW_LAST_COLUMN},
        {{click(420, 287), click(100, 60)}, 0, 0},
    };
    for (const Case& c : cases) {
        // (The first turn shows the box.)
        std::vector<InputEvent> script = {InputEvent::wait(1)};
        for (const auto& k : c.clicks) script = script + k;
        input().append(script + on(d, 0));
        EXPECT_EQ(show_stadium_picture(state, "fenway"), RESULT_STAY);
        // The position outlives the screen, so it can be read after DONE.
        EXPECT_EQ(stadium_viewer(state).row, c.row);
        EXPECT_EQ(stadium_viewer(state).column, c.column);
    }
    EXPECT_TRUE(box_shown("TO VIEW THE STADIUM, POSITION THE"));
    // The window shows the picture at the view: its last pixel there.
    const auto back = r().kit.screen().back_buffer();
    EXPECT_EQ(back[static_cast<std::size_t>((27 + 423) * 640 + 639)],
              static_cast<u8>((static_cast<std::size_t>(423) * STADIUM_PICTURE_WIDTH + 639) % 251));
}

TEST_F(Stadiums, TheHistoryFromTheViewerGoesBackToItOnItsNewPark) {
    park("fenway", "Fenway Yard");
    park("harbor", "Harbor Street Park");
    write_bytes(prog / "extras30" / "harbor.pal", std::vector<u8>(768, 21));
    std::vector<u8> big(STADIUM_PICTURE_BYTES, 3);
    write_bytes(cd / "sdms30" / "hires" / "harbor.sdm", big);
    const auto& h = stadium_history_screen();
    // STADIUM HISTORIES, NEW STADIUM: the second row, then VIEW STADIUM back to
    // the viewer, DONE.
    start(std::vector<InputEvent>{InputEvent::wait(1)} + on(stadium_view_screen(), 2) + on(h, 6) + on(stadium_choice_screen(), 1) + on(h, 5) +
          std::vector<InputEvent>{InputEvent::wait(1)} + on(stadium_view_screen(), 0));
    EXPECT_EQ(show_stadium_picture(state, "fenway"), RESULT_STAY);
    // The history appears once: after the chooser it carries on with the new park without being
    // entered again.
    EXPECT_EQ(program->screens, (std::vector<int>{STADIUM_VIEW_SCREEN, STADIUM_HISTORY_SCREEN, STADIUM_CHOICE_SCREEN,
                                                  STADIUM_VIEW_SCREEN}));
    EXPECT_EQ(stadium_viewer(state).last_viewed, "harbor");
    EXPECT_EQ(r().stadium_palette_stem, "harbor");
}

}  // namespace
}  // namespace vb::shell_test
