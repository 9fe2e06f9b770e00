// The shell's headless program with a universe TESTU whose pool and
// leagues hold teams of players.
#pragma once

#include <array>
#include <cstring>
#include <memory>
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
