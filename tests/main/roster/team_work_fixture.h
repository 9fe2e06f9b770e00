// The shell's headless program with a universe TESTU whose pool and
// leagues hold teams of players.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "main/manager/layout.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb::team_work_test {

using namespace vb::shell_test;

struct TeamWork : ShellTest {
    std::unique_ptr<UniverseRecord> u;

    void SetUp() override {
        ShellTest::SetUp();
        u = make_universe("TESTU");
        u->era_year = 1990;
        u->abbreviation.set("TU");
    }

    // A team of `batters` position players and `pitchers` pitchers, written
    // to its file, in the pool entry `pool` and, with league 0 or 1, in that
    // league's slot.
    std::unique_ptr<TeamRecord> put_team(const std::string& stem, const std::string& name, int pool, int league,
                                         int slot, int batters = 16, int pitchers = 11) {
        auto shape = enginetest::shape_of(batters, pitchers, 1990, static_cast<u8>(league == 1 ? 1 : 0));
        shape.name = name.c_str();
        shape.stem = stem.c_str();
        shape.team_code = static_cast<u8>(league < 0 ? 255 : (league ? 0x20 : 0) | slot);
        auto t = enginetest::fixture_team(shape);
        u->team_pool[pool].set(stem);
        if (league >= 0) {
            u->league[league].team_stems[slot].set(stem);
            u->league[league].team_names[slot].set(name);
            u->league[league].division_sizes[0] = static_cast<u8>(std::max<int>(u->league[league].division_sizes[0], slot + 1));
        }
        save(*t);
        return t;
    }
    void save(const TeamRecord& t) {
        write_bytes(prog / "teams30" / "testu" / (t.stem.str() + ".t30"), &t, sizeof t);
    }
    std::unique_ptr<TeamRecord> read_team(const std::string& stem) {
        auto t = std::make_unique<TeamRecord>();
        const auto b = read_bytes(prog / "teams30" / "testu" / (stem + ".t30"));
        EXPECT_EQ(b.size(), sizeof *t) << stem;
        std::memcpy(t.get(), b.data(), std::min(b.size(), sizeof *t));
        return t;
    }
    std::unique_ptr<UniverseRecord> read_universe() {
        auto r = std::make_unique<UniverseRecord>();
        const auto b = read_bytes(prog / "teams30" / "testu" / "testu.m30");
        EXPECT_EQ(b.size(), sizeof *r);
        std::memcpy(r.get(), b.data(), std::min(b.size(), sizeof *r));
        return r;
    }
    // Writes the universe and starts the program with the script.
    void begin(std::vector<InputEvent> script) {
        write_universe(u);
        start(std::move(script));
    }
};

// A left click on element e of screen n, wherever it is laid out.
inline std::vector<InputEvent> at(int n, int e) {
    int x = 0, y = 0;
    EXPECT_TRUE(element_centre(shell_screen_table()[static_cast<std::size_t>(n)], e, x, y)) << n << "/" << e;
    return ShellTest::click(x, y);
}
inline std::vector<InputEvent> typed(const std::string& text) {
    std::vector<InputEvent> v;
    for (char c : text) v.push_back(InputEvent::key(static_cast<unsigned char>(c)));
    return v;
}
inline std::vector<InputEvent> backspaces(int n) { return std::vector<InputEvent>(static_cast<std::size_t>(n), InputEvent::key(8)); }
inline std::vector<InputEvent> first_step() { return {InputEvent::wait(1)}; }
// Leaves a screen through the menu bar (the Main menu's last item).
inline std::vector<InputEvent> leave() { return ShellTest::keys({ESC, UP, ENTER}); }

}  // namespace vb::team_work_test

namespace vb::team_work_test {

// A drag from element `from` to element `to` of screen n.
inline std::vector<InputEvent> drag(int n, int from, int to) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const ScreenDescriptor& d = shell_screen_table()[static_cast<std::size_t>(n)];
    EXPECT_TRUE(element_centre(d, from, x1, y1) && element_centre(d, to, x2, y2)) << n;
    // The dragged row's first cell travels with the pointer, whose hit point
    // is the cell's centre: the pointer goes that far before the target.
    if (const auto g = element_geometry(d, from); g && g->type == ELEMENT_ROW && !g->edges.empty()) {
        x2 -= (static_cast<int>(g->edges[0]) - g->left - 1) / 2;
        y2 -= g->height / 2;
    }
    return {InputEvent::move(x1, y1), InputEvent::press(), InputEvent::move((x1 + x2) / 2, (y1 + y2) / 2),
            InputEvent::move(x2, y2), InputEvent::release()};
}

// Both pitcher hands of both rules: nine different named players in the
// designated-hitter set at positions 1..9; eight named batters and the
// pitcher's turn in the other; five named pitchers starting.
inline void expect_legal_lineups(const TeamRecord& t) {
    const auto named = [&t](u8 p) { return p < TEAM_PLAYERS && player_slot_used(t.block[0].player[p]); };
    for (int arm = 0; arm < 2; ++arm) {
        std::set<int> players, with_dh, without;
        int batters = 0;
        for (int k = 0; k < 9; ++k) {
            players.insert(t.batting_order[1][arm][k]);
            EXPECT_TRUE(named(t.batting_order[1][arm][k])) << arm << "/" << k;
            with_dh.insert(t.positions[1][arm][k]);
            without.insert(t.positions[0][arm][k]);
            if (t.positions[0][arm][k] != 0) batters += named(t.batting_order[0][arm][k]);
        }
        EXPECT_EQ(players.size(), 9u);
        EXPECT_EQ(with_dh, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(without, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(batters, 8);
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(named(t.rotation[k])) << k;
        if (named(t.rotation[k])) {
            EXPECT_EQ(t.block[0].player[t.rotation[k]].position, 0);
        }
    }
}

}  // namespace vb::team_work_test
