// DOS paths and whole-file I/O over the host file system.
//
// The program names its files the DOS way (`teams30\12\12.m30`) relative to a
// root: the program's directory or the CD root. These helpers map such a name
// onto the host without regard to letter case, check the names that come from
// files or from the user before they become path components, search
// directories with DOS wild cards, read a file only when it is exactly the
// size of its record and write a file so that a crash leaves either the old or
// the new file, never a torn one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vb {

// A DOS path resolved under root. Separators are `\` (or `/`); each component
// is matched without regard to case against what exists on disk. A component
// that does not exist yet is given in lower case, as is everything below it,
// so a file created under the result has a lower-case name. Nothing on disk
// is created or changed.
//
// A path that could leave the root (a `.` or `..` component, a drive letter
// or any other `:`, a NUL byte) resolves to the empty path, which no open
// succeeds on, so such a name is refused like a missing file. Empty
// components (a leading or doubled `\`) are skipped.
std::filesystem::path resolve_dos_path(const std::filesystem::path& root, std::string_view dos_path);

// The listings of the directories a program looks names up in, kept between
// lookups so that a directory is read once rather than at every lookup of a
// name whose spelling on disk differs from the one asked for.
//
// A kept listing is checked, never trusted blindly: it is taken as the whole
// directory (a name it lacks is missing, a name it holds in other letters is
// that name) only while the directory's modification time (and identity) is
// the one seen when it was read and that time had already passed by more
// than a clock tick then, so a change made afterwards, by this program or
// another, always shows. Otherwise a name it holds is confirmed on disk
// before it is used, and the directory is read again when that fails. (A second
// spelling of a name already found, which no DOS directory could hold, does
// not take the found one's place while that one exists.)
class DosDirectoryCache {
public:
    // The entry of dir whose name equals want without regard to case: the
    // exact spelling when it exists, else the first such name in sorted order.
    // dir is the directory's path as text.
    bool find(const std::string& dir, const std::string& want, std::string& found);
    void clear() { listings_.clear(); }
    // How many times a directory has been read (for tests and measurements).
    std::uint64_t reads() const { return reads_; }

private:
    struct Listing {
        bool read = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t mtime_ns = 0;
        bool settled = false;  // read more than a clock tick after mtime_ns
        std::unordered_map<std::string, std::string> by_lower;  // lower-case name -> spelling
        std::unordered_set<std::string> spelt_twice;           // lower-case names listed in several spellings
    };
    std::unordered_map<std::string, Listing> listings_;
    std::uint64_t reads_ = 0;
};

// resolve_dos_path with the directory listings kept in cache.
std::filesystem::path resolve_dos_path(const std::filesystem::path& root, std::string_view dos_path,
                                       DosDirectoryCache& cache);

// A DOS file name: 1 to 8 letters, digits or `_`, and where allow_extension
// is set optionally `.` and 1 to 3 more of them.
bool valid_dos_name(std::string_view name, bool allow_extension);

// True when name matches the DOS wild-card pattern (`*.t30`, `game.*`,
// `ab??.cfg`), without regard to case. The match is the DOS one over the 8.3
// form: `*` fills the rest of the name or of the extension with `?`, and `?`
// also matches the blank past the end, so `game.*` matches `game` and
// `game.1`, and `ab??` matches `ab`, `abc` and `abcd`.
bool dos_pattern_match(std::string_view pattern, std::string_view name);

enum class DosEntryKind { files, directories, any };

// The entries of directory dir (an already resolved host path) whose names
// match pattern, as they are spelled on disk, sorted. Only names that are
// valid DOS names are listed, since only such names can become path
// components; a missing directory lists nothing.
std::vector<std::string> find_dos_entries(const std::filesystem::path& dir, std::string_view pattern,
                                          DosEntryKind kind = DosEntryKind::files);

// The entries of directory dir (an already resolved host path) that path
// lookups of the names would find, all taken from one reading of dir: for
// each name its own spelling when present, else the first entry in sorted
// order that equals it without regard to case. Names with no such entry,
// and all names when dir cannot be read, are left out.
std::vector<std::string> find_dos_names(const std::filesystem::path& dir, const std::vector<std::string>& names);

// Free space of the drive that holds path, in bytes (what an unprivileged
// writer may use). False when it cannot be queried.
bool free_disk_space(const std::filesystem::path& path, std::uint64_t& free_bytes);

// True when path names an existing regular file (following links).
bool regular_file_exists(const std::filesystem::path& path);

// Reads the whole file into dest. Succeeds only when the file is a regular
// file of exactly dest.size() bytes; on any failure dest is left as it was
// (the bytes are read into a temporary and copied only on success).
bool read_whole_file(const std::filesystem::path& path, std::span<std::uint8_t> dest);

// True when path is a regular file holding exactly these bytes (a writer
// whose image is already on disk need not write it again).
bool file_holds_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> data);

// A file written to a temporary in the target's directory, flushed to disk
// and not yet renamed over the target. Several of them can be prepared first
// and committed together, so that a failure in any leaves every target as it
// was. A StagedFile that is destroyed uncommitted removes its temporary.
// Flushes a directory's entries (the renames and removals made in it) to the
// disk.
void flush_directory(const std::filesystem::path& dir);

class StagedFile {
public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    ~StagedFile();

    // Writes data to a new temporary beside target and flushes it. False
    // (and nothing left behind) when the directory does not exist or the
    // write fails.
    bool stage(const std::filesystem::path& target, std::span<const std::uint8_t> data);
    // The two halves of stage(), for a writer of several files: write()
    // leaves the temporary open with its write-back started, so that the
    // disk takes the files of a unit together, and flush() waits for it.
    // A file written and not yet flushed is flushed by its commit.
    bool write(const std::filesystem::path& target, std::span<const std::uint8_t> data);
    bool flush();
    // Renames the temporary over the target and flushes the directory.
    bool commit();
    // The rename alone, for a unit of files committed through a commit list:
    // the writer flushes their directory once after the last rename, before
    // it removes the list.
    bool commit_without_flush();
    // Removes the temporary without touching the target.
    void discard();
    // Forgets the temporary and leaves it on disk, as a process that stops
    // here would (for the tests that stop a commit part way).
    void abandon();

    bool staged() const { return !temp_.empty(); }
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temp() const { return temp_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;  // the temporary while it is written and not yet flushed
};

// A set of staged files of one directory is committed as one unit through a
// commit list in that directory, named COMMIT_LIST_NAME (hidden, so never a
// DOS name that the program lists or opens). The list is a text file:
//
//   VB COMMIT 1\n
//   <temporary name> <target name>\n      one line per file
//
// Names are file names inside the directory: the temporary is a hidden name
// ending in ".tmp" (what StagedFile::stage makes), the target a DOS name. The
// writer stages and flushes every temporary, writes the list atomically,
// renames the temporaries in its order and then removes the list; a list on
// disk therefore means that every temporary it names is whole and is to
// replace its target.
inline constexpr const char* COMMIT_LIST_NAME = ".commit";

// The text of a commit list for staged files of one directory.
std::string commit_list_text(std::span<const StagedFile* const> files);

// Finishes what a stopped writer left in dir: the renames of a commit list
// whose temporaries still exist (in its order), then the list's removal,
// then the removal of every temporary no list names (hidden files ending in
// ".tmp", left by a writer that stopped before its list was written). Lines
// of a list that do not have the form above are skipped.
void finish_staged_commit(const std::filesystem::path& dir);

// True when name is a temporary as StagedFile::stage names them.
bool staged_temporary_name(std::string_view name);

// Writes data to path through a temporary in the same directory: write,
// flush (fsync), rename over the old file. True on success; on failure the
// old file is untouched.
bool write_file_atomic(const std::filesystem::path& path, std::span<const std::uint8_t> data);

}  // namespace vb
