#include "generic/files.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include "generic/fatal.h"
#include "platform/dosfs.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

// A file the program names: its host path (empty when the name was refused)
// and the path as the program forms it, for the fatal message.
struct FileName {
    fs::path path;
    std::string text;
};

FileName program_file(const ProgramState& state, const std::string& dos) {
    return {resolve_dos_path(state.program_dir, dos, state.directories), dos};
}

// A CD path is the CD root followed by the DOS path, as the message shows it.
FileName cd_file(const ProgramState& state, const std::string& dos) {
    const fs::path& root = get_cd_path(state);
    std::string text = root.string();
    if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '/';
    return {resolve_dos_path(root, dos, state.directories), text + dos};
}

template <typename T>
std::span<u8> image_of(T& record) {
    return {bytes_of(record), sizeof record};
}
template <typename T>
std::span<const u8> image_of(const T& record) {
    return {bytes_of(record), sizeof record};
}

template <typename T>
bool read_record(const FileName& file, T& record) {
    return !file.path.empty() && read_whole_file(file.path, image_of(record));
}

bool valid_stem(std::string_view name) { return valid_dos_name(name, false); }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The universe that load_universe and save_universe name: the system
// record's current universe (+0).
std::string system_universe_name(const ProgramState& state) {
    if (state.system) return state.system->current_universe.str();
    if (state.universe) return state.universe->directory.str();
    return {};
}

std::string universe_dos_path(const std::string& name) {
    return "teams30\\" + name + "\\" + name + ".m30";
}

std::string team_dos_path(const std::string& universe, std::string_view file) {
    return "teams30\\" + universe + "\\" + std::string(file);
}

// The file of a team or post-season copy of the current universe; the path
// is empty when the universe name or the file name is not a valid DOS name.
FileName team_file(const ProgramState& state, std::string_view stem, std::string_view suffix) {
    const std::string universe = current_universe_name(state);
    const std::string name = std::string(stem) + std::string(suffix);
    FileName file = program_file(state, team_dos_path(universe, name));
    if (!valid_stem(universe) || !valid_stem(stem) || !valid_dos_name(name, true)) file.path.clear();
    return file;
}

std::string version_suffix(int n) { return n < 0 ? std::string(".-") : "." + std::to_string(n); }

// A file prepared for a commit together with others, and the name the fatal
// message shows when it fails.
struct PendingWrite {
    StagedFile file;
    std::string text;
};

// Prepares a team's file for a later commit. False, with the failing name in
// text, when the name is bad or the file cannot be written. A record with an
// empty stem was never read, and a record whose file already holds its bytes
// did not change: nothing is prepared for either and the result is true.
bool stage_team(const ProgramState& state, const TeamRecord& record, std::vector<PendingWrite>& writes,
                std::string& text) {
    const std::string stem = record.stem.str();
    if (stem.empty()) return true;
    const FileName file = team_file(state, stem, ".t30");
    PendingWrite w;
    w.text = file.text;
    if (!file.path.empty() && file_holds_bytes(file.path, image_of(record))) return true;
    if (file.path.empty() || !w.file.write(file.path, image_of(record))) {
        text = file.text;
        return false;
    }
    writes.push_back(std::move(w));
    return true;
}

[[noreturn]] void fail_writes(ProgramState& state, std::vector<PendingWrite>& writes, const std::string& text) {
    writes.clear();  // removes the temporaries: nothing reaches the disk
    fatal_error(state, text, false);
}

// Flushes every prepared file, then renames each into place and flushes
// each directory they went to once; on the first failure the rest are
// discarded and the program ends with that file's name.
void commit_all(ProgramState& state, std::vector<PendingWrite>& writes) {
    for (auto& w : writes) {
        if (!w.file.flush()) fail_writes(state, writes, w.text);
    }
    std::vector<fs::path> dirs;
    for (auto& w : writes) {
        const fs::path dir = w.file.target().parent_path();
        if (!w.file.commit_without_flush()) {
            const std::string text = w.text;
            writes.clear();
            for (const fs::path& d : dirs) flush_directory(d);
            fatal_error(state, text, false);
        }
        if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
    }
    writes.clear();
    for (const fs::path& d : dirs) flush_directory(d);
}

FileName universe_file(const ProgramState& state) {
    const std::string name = system_universe_name(state);
    FileName file = program_file(state, universe_dos_path(name));
    if (!valid_stem(name)) file.path.clear();
    return file;
}

void load_universe_from(ProgramState& state, bool from_cd, bool copied = false) {
    const std::string name = system_universe_name(state);
    const std::string dos = universe_dos_path(name);
    // A flush that was stopped part way is finished (or undone) first.
    if (!from_cd && valid_stem(name))
        finish_staged_commit(resolve_dos_path(state.program_dir, "teams30\\" + name));
    FileName file = from_cd ? cd_file(state, "vintage\\" + dos) : program_file(state, dos);
    if (!valid_stem(name)) file.path.clear();
    auto record = std::make_unique<UniverseRecord>();
    // A universe whose own name (+0) is not the name of its directory would
    // send every team read and write elsewhere: it is refused like a
    // missing file.
    if (!read_record(file, *record)) fatal_error(state, file.text, false);
    if (copied) record->directory.set(name);
    if (!valid_stem(record->directory.view()) || !same_name(record->directory.view(), name))
        fatal_error(state, file.text, false);
    state.universe = std::move(record);
}

}  // namespace

const fs::path& get_cd_path(const ProgramState& state) { return state.cd_root; }

std::string current_universe_name(const ProgramState& state) {
    if (state.universe) return state.universe->directory.str();
    if (state.system) return state.system->current_universe.str();
    return {};
}

// --------------------------------------------------------------------------
// system.30

void load_system_record(ProgramState& state) {
    const FileName file = program_file(state, "system.30");
    auto record = std::make_unique<SystemRecord>();
    if (!read_record(file, *record)) fatal_error(state, file.text, false);
    state.system = std::move(record);
}

void save_system_record(ProgramState& state) {
    if (!state.system) return;
    const FileName file = program_file(state, "system.30");
    if (file.path.empty() || !write_file_atomic(file.path, image_of(*state.system)))
        fatal_error(state, file.text, false);
    state.system.reset();
}

// --------------------------------------------------------------------------
// The universe

void load_universe(ProgramState& state) { load_universe_from(state, false); }

void load_universe_from_cd(ProgramState& state) { load_universe_from(state, true); }

void load_copied_universe(ProgramState& state) { load_universe_from(state, false, true); }

void save_universe(ProgramState& state) {
    if (!state.universe) return;
    const FileName file = universe_file(state);
    if (file.path.empty() || !write_file_atomic(file.path, image_of(*state.universe)))
        fatal_error(state, file.text, false);
    state.universe.reset();
}

int rename_universe_file(ProgramState& state, std::string_view old_stem, std::string_view directory) {
    if (!valid_stem(old_stem) || !valid_stem(directory)) return 0;
    const std::string dir(directory);
    const fs::path from = resolve_dos_path(state.program_dir, team_dos_path(dir, std::string(old_stem) + ".m30"));
    if (!regular_file_exists(from)) return 0;
    const fs::path to = resolve_dos_path(state.program_dir, universe_dos_path(dir));
    std::error_code ec;
    if (fs::equivalent(from, to, ec)) return 1;
    // Like the DOS rename, never replace a file that has the new name.
    if (fs::exists(fs::symlink_status(to, ec))) return 0;
    fs::rename(from, to, ec);
    return ec ? 0 : 1;
}

// --------------------------------------------------------------------------
// Team files

void load_team(ProgramState& state, std::string_view stem, TeamRecord& record) {
    FileName file = team_file(state, stem, ".t30");
    if (state.source_on_cd && !file.path.empty())
        file = cd_file(state, "vintage\\" + file.text);
    if (!read_record(file, record)) debug_log(state, "cant load team");
}

bool team_was_read(const TeamRecord& record, std::string_view stem) {
    return !record.stem.empty() && same_name(record.stem.view(), stem);
}

std::array<std::string, 3> unreadable_team_message(std::string_view stem) {
    std::string name(stem);
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return {"THE TEAM FILE", name, "CAN NOT BE READ."};
}

void load_team_into_slot(ProgramState& state, std::string_view stem, TeamRecord& record, int /*slot*/) {
    const FileName file = team_file(state, stem, ".t30");
    if (!read_record(file, record)) fatal_error(state, file.text, false);
}

void read_team_file(ProgramState& state, const fs::path& path, TeamRecord& record) {
    if (path.empty() || !read_whole_file(path, image_of(record))) fatal_error(state, path.string(), false);
}

void save_team(ProgramState& state, const TeamRecord& record) {
    std::vector<PendingWrite> writes;
    std::string text;
    if (!stage_team(state, record, writes, text)) fail_writes(state, writes, text);
    commit_all(state, writes);
}

struct TeamSaveBatch::Writes {
    std::vector<PendingWrite> list;
};

TeamSaveBatch::TeamSaveBatch(ProgramState& state) : state_(state), writes_(std::make_unique<Writes>()) {}

TeamSaveBatch::~TeamSaveBatch() = default;

void TeamSaveBatch::add(const TeamRecord& record) {
    std::string text;
    if (!stage_team(state_, record, writes_->list, text)) fail_writes(state_, writes_->list, text);
}

void TeamSaveBatch::commit() { commit_all(state_, writes_->list); }

int load_team_version(ProgramState& state, std::string_view stem, TeamRecord& record, int n) {
    const FileName file = team_file(state, stem, version_suffix(n));
    if (const std::vector<u8>* held = file.path.empty() ? nullptr : held_file(state, file.path)) {
        if (held->size() != sizeof record) return 0;
        std::memcpy(bytes_of(record), held->data(), sizeof record);
        return 1;
    }
    return read_record(file, record) ? 1 : 0;
}

void save_team_version(ProgramState& state, const TeamRecord& record, int n) {
    const std::string stem = record.stem.str();
    if (stem.empty()) return;  // a copy that was never read
    const FileName file = team_file(state, stem, version_suffix(n));
    if (file.path.empty() || !hold_or_write_file(state, file.path, image_of(record)))
        fatal_error(state, file.text, false);
}

// --------------------------------------------------------------------------
// The team cache

namespace {

// Frees every cached record; the game's team buffers never outlive the
// cached records they were pointed at.
void drop_cached_teams(ProgramState& state) {
    for (auto& slot : state.team_cache) {
        if (slot && state.home_team.get() == slot.get()) state.home_team.point_at(nullptr);
        if (slot && state.visiting_team.get() == slot.get()) state.visiting_team.point_at(nullptr);
        slot.reset();
    }
}

}  // namespace

void load_team_cache(ProgramState& state) {
    drop_cached_teams(state);
    state.team_changed.fill(false);
    if (!state.universe) return;
    for (int league = 0; league < 2; ++league) {
        for (int s = 0; s < LEAGUE_TEAMS; ++s) {
            const auto& stem = state.universe->league[league].team_stems[s];
            if (stem.empty()) continue;
            // Zero-filled, so a team whose file is missing keeps an empty
            // stem and is never written back.
            auto record = std::make_unique<TeamRecord>();
            load_team(state, stem.str(), *record);
            // A file that holds another team's record would be written back
            // under that team's stem: it counts as unread.
            if (!team_was_read(*record, stem.view())) std::memset(bytes_of(*record), 0, sizeof *record);
            state.team_cache[league * LEAGUE_TEAMS + s] = std::move(record);
        }
    }
}

void flush_team_cache(ProgramState& state) {
    std::vector<PendingWrite> writes;
    StagedFile list;
    // A step of the unit done: the test hook may stop the process here,
    // leaving the disk as it is.
    auto step = [&] {
        if (!state.file_fault || !state.file_fault()) return;
        for (auto& w : writes) w.file.abandon();
        list.abandon();
        throw FileUnitStopped{};
    };
    step();
    std::string text;
    for (const auto& team : state.team_cache) {
        if (!team) continue;
        const std::size_t before = writes.size();
        if (!stage_team(state, *team, writes, text)) fail_writes(state, writes, text);
        if (writes.size() != before) step();
    }
    if (state.universe) {
        const FileName file = universe_file(state);
        PendingWrite w;
        w.text = file.text;
        if (file.path.empty() || !w.file.write(file.path, image_of(*state.universe)))
            fail_writes(state, writes, file.text);
        writes.push_back(std::move(w));
        step();
    }
    for (const auto& [path, bytes] : state.held_files) {
        PendingWrite w;
        w.text = path.string();
        if (!w.file.write(path, bytes)) fail_writes(state, writes, w.text);
        writes.push_back(std::move(w));
        step();
    }
    state.held_files.clear();
    state.file_unit_open = false;

    // Every file of the unit lies in the universe directory, where the
    // commit list goes; one file alone needs no list.
    const fs::path dir = writes.empty() ? fs::path{} : writes.front().file.target().parent_path();
    const bool listed = writes.size() > 1;
    // The files were written with their write-back started; each is on the
    // disk before the list names it or it is renamed.
    for (auto& w : writes) {
        if (!w.file.flush()) fail_writes(state, writes, w.text);
    }
    if (listed) {
        std::vector<const StagedFile*> files;
        for (const auto& w : writes) {
            if (w.file.target().parent_path() != dir) fail_writes(state, writes, w.text);
            files.push_back(&w.file);
        }
        const std::string body = commit_list_text(files);
        if (!list.stage(dir / COMMIT_LIST_NAME, {reinterpret_cast<const u8*>(body.data()), body.size()}))
            fail_writes(state, writes, (dir / COMMIT_LIST_NAME).string());
        step();
        if (!list.commit()) fail_writes(state, writes, (dir / COMMIT_LIST_NAME).string());
        step();
    }
    // The renames of a listed unit are flushed together after the last one:
    // until the list is removed, a stop part way is finished from the list.
    for (auto& w : writes) {
        if (!(listed ? w.file.commit_without_flush() : w.file.commit())) {
            const std::string failed = w.text;
            writes.clear();
            fatal_error(state, failed, false);
        }
        step();
    }
    writes.clear();
    if (listed) {
        flush_directory(dir);
        std::error_code ec;
        fs::remove(dir / COMMIT_LIST_NAME, ec);
        step();
    }
    state.team_changed.fill(false);
}

void free_team_cache(ProgramState& state) {
    drop_cached_teams(state);
    state.team_changed.fill(false);
    state.held_files.clear();
    state.file_unit_open = false;
}

void begin_file_unit(ProgramState& state) {
    state.held_files.clear();
    state.file_unit_open = true;
}

const std::vector<u8>* held_file(const ProgramState& state, const fs::path& path) {
    if (!state.file_unit_open) return nullptr;
    const auto it = state.held_files.find(path);
    return it == state.held_files.end() ? nullptr : &it->second;
}

bool hold_or_write_file(ProgramState& state, const fs::path& path, std::span<const u8> data) {
    if (path.empty()) return false;
    if (!state.file_unit_open) return write_file_atomic(path, data);
    state.held_files[path].assign(data.begin(), data.end());
    return true;
}

TeamRecord* cached_team(ProgramState& state, u8 code) {
    const int slot = cache_slot_of(code);
    return slot < 0 ? nullptr : state.team_cache[static_cast<std::size_t>(slot)].get();
}

std::string unreadable_cached_team(ProgramState& state, u8 code) {
    const int slot = cache_slot_of(code);
    if (slot < 0 || !state.universe) return {};
    const auto& stem = state.universe->league[slot / LEAGUE_TEAMS].team_stems[slot % LEAGUE_TEAMS];
    if (stem.empty()) return {};
    const TeamRecord* team = state.team_cache[static_cast<std::size_t>(slot)].get();
    return team && team_was_read(*team, stem.view()) ? std::string{} : stem.str();
}

void save_game_teams(ProgramState& state) {
    std::vector<PendingWrite> writes;
    std::string text;
    for (const char* name : {"home.tmp", "away.tmp"}) {
        const FileName file = program_file(state, name);
        if (!regular_file_exists(file.path)) continue;
        auto record = std::make_unique<TeamRecord>();
        if (!read_record(file, *record)) continue;  // not a whole team record: as if missing
        if (!stage_team(state, *record, writes, text)) fail_writes(state, writes, text);
    }
    commit_all(state, writes);
}

// --------------------------------------------------------------------------
// Ballparks

void load_stadium(ProgramState& state, std::string_view code, StadiumRecord& record, bool from_cd) {
    if (!valid_stem(code)) return;
    const std::string dos = "sdms30\\" + std::string(code) + ".cfg";
    read_record(from_cd ? cd_file(state, dos) : program_file(state, dos), record);
}

u8 stadium_dome(ProgramState& state, std::string_view code) {
    if (code.empty()) code = STADIUM_CODE_TABLE[0];
    if (!valid_stem(code)) return 0;
    const std::string dos = "sdms30\\" + std::string(code) + ".cfg";
    auto park = std::make_unique<StadiumRecord>();
    if (!read_record(cd_file(state, dos), *park) && !read_record(program_file(state, dos), *park)) return 0;
    return park->dome ? 1 : 0;
}

void load_stadiums(ProgramState& state) {
    for (auto& slot : state.stadiums) slot = std::make_unique<StadiumRecord>();
    for (std::size_t i = 0; i < STADIUM_CODE_TABLE.size(); ++i)
        load_stadium(state, STADIUM_CODE_TABLE[i], *state.stadiums[i], true);
}

void free_stadiums(ProgramState& state) {
    for (auto& slot : state.stadiums) slot.reset();
}

int save_stadium(ProgramState& state, std::string_view code, const StadiumRecord& record) {
    if (!valid_stem(code) || record.name.empty()) return 0;
    const FileName file = program_file(state, "sdms30\\" + std::string(code) + ".cfg");
    return !file.path.empty() && write_file_atomic(file.path, image_of(record)) ? 1 : 0;
}

// --------------------------------------------------------------------------
// Disk space

int enough_disk_space(ProgramState& state, std::uint64_t bytes) {
    std::uint64_t free_bytes = 0;
    const bool known = state.free_space_provider ? state.free_space_provider(free_bytes)
                                                 : free_disk_space(state.program_dir, free_bytes);
    if (!known || free_bytes < DISK_SPACE_RESERVE) return 0;
    return free_bytes - DISK_SPACE_RESERVE >= bytes ? 1 : 0;
}

}  // namespace vb
