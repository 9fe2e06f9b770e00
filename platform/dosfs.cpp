#include "platform/dosfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

namespace vb {

namespace fs = std::filesystem;

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

std::string lower_text(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

bool dos_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The path of a name in a directory, both as text.
std::string path_in(const std::string& dir, std::string_view name) {
    std::string p;
    p.reserve(dir.size() + 1 + name.size());
    p = dir;
    if (!p.empty() && p.back() != '/') p += '/';
    p += name;
    return p;
}

// Whether the directory (as text) has an entry of that name; a symbolic link
// counts as an entry whatever it points to.
bool name_exists(const std::string& dir, std::string_view name) {
    struct stat st {};
    return ::lstat(path_in(dir, name).c_str(), &st) == 0;
}

// The entry of dir whose name equals want without regard to case: the exact
// spelling when it exists, else the first such name in sorted order, so that
// the choice does not depend on the order the directory lists them in.
bool find_without_case(const std::string& dir, const std::string& want, std::string& found) {
    if (name_exists(dir, want)) {
        found = want;
        return true;
    }
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return false;
    bool any = false;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (same_without_case(name, want) && (!any || name < found)) {
            found = name;
            any = true;
        }
    }
    return any;
}

// The 8.3 form of a name or pattern part: upper case, padded with blanks, and
// for a pattern `*` turned into `?` up to the end of the part.
template <std::size_t N>
bool fcb_part(std::string_view part, bool pattern, std::array<char, N>& out) {
    out.fill(' ');
    std::size_t i = 0;
    for (char c : part) {
        if (pattern && c == '*') {
            for (; i < N; ++i) out[i] = '?';
            return true;
        }
        if (i == N) return pattern;  // a pattern's part is cut to its width, a name's may not exceed it
        out[i++] = ascii_upper(c);
    }
    return true;
}

bool read_all(int fd, std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool write_all(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace {

// The path is built as text and made a path once at the end: the lookups
// need only its text, and a path parses its parts at every step.
fs::path resolve_in(const fs::path& root, std::string_view dos_path, DosDirectoryCache* cache) {
    if (root.empty()) return {};
    std::string out = root.string();
    bool on_disk = true;  // false once a component is missing: the rest is new
    bool any = false;
    std::size_t start = 0;
    std::string name;
    std::string found;
    while (start <= dos_path.size()) {
        std::size_t end = dos_path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = dos_path.size();
        const std::string_view comp = dos_path.substr(start, end - start);
        start = end + 1;
        if (comp.empty()) continue;
        if (comp == "." || comp == ".." || comp.find(':') != std::string_view::npos ||
            comp.find('\0') != std::string_view::npos)
            return {};
        any = true;
        name.assign(comp);
        if (on_disk && (cache ? cache->find(out, name, found) : find_without_case(out, name, found))) {
            out = path_in(out, found);
        } else {
            on_disk = false;
            out = path_in(out, lower_text(name));
        }
    }
    return any ? fs::path(out) : fs::path{};
}

}  // namespace

fs::path resolve_dos_path(const fs::path& root, std::string_view dos_path) { return resolve_in(root, dos_path, nullptr); }

fs::path resolve_dos_path(const fs::path& root, std::string_view dos_path, DosDirectoryCache& cache) {
    return resolve_in(root, dos_path, &cache);
}

bool DosDirectoryCache::find(const std::string& dir, const std::string& want, std::string& found) {
    const std::string lower = lower_text(want);
    auto kept = listings_.find(dir);
    if (kept == listings_.end() || !kept->second.read) {
        if (name_exists(dir, want)) {
            found = want;
            return true;
        }
    } else {
        Listing& l = kept->second;
        const auto it = l.by_lower.find(lower);
        if (it != l.by_lower.end() && it->second == want) {
            if (name_exists(dir, want)) {
                found = want;
                return true;
            }
        } else {
            // The listing lacks the name or holds it in other letters. While
            // the directory is the one read, unchanged since a settled read,
            // the listing is the whole directory and answers at once.
            struct stat st {};
            if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                listings_.erase(kept);
                return find_without_case(dir, want, found);
            }
            const bool current = l.device == static_cast<std::uint64_t>(st.st_dev) &&
                                 l.inode == static_cast<std::uint64_t>(st.st_ino) && l.settled &&
                                 l.mtime_ns == nanoseconds(st.st_mtim);
            if (current && it == l.by_lower.end()) return false;
            if (current && !l.spelt_twice.contains(lower)) {
                found = it->second;
                return true;
            }
            if (name_exists(dir, want)) {
                found = want;
                return true;
            }
            if (it != l.by_lower.end() && name_exists(dir, it->second)) {
                found = it->second;
                return true;
            }
        }
    }
    // Read the directory (again). The time is taken before the directory is
    // looked at: a listing read when its directory had not changed for a
    // while holds every change up to mtime, and any later change gets a later
    // time.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        listings_.erase(dir);
        return find_without_case(dir, want, found);
    }
    ++reads_;
    Listing& l = listings_[dir];
    l = Listing{};
    std::error_code ec;
    fs::directory_iterator dit(dir, ec);
    if (ec) {
        listings_.erase(dir);
        return false;
    }
    bool exact = false;
    for (const fs::directory_iterator end; dit != end; dit.increment(ec)) {
        if (ec) {
            listings_.erase(dir);
            return find_without_case(dir, want, found);
        }
        std::string name = dit->path().filename().string();
        exact = exact || name == want;
        std::string name_lower = lower_text(name);
        auto [slot, added] = l.by_lower.try_emplace(name_lower, name);
        if (!added) {
            l.spelt_twice.insert(std::move(name_lower));
            if (name < slot->second) slot->second = std::move(name);
        }
    }
    // Timestamps of a directory move in clock ticks; a listing taken within
    // this much of its directory's last change is used only for the names it
    // holds, each confirmed on disk.
    constexpr std::int64_t TICK_NS = 50'000'000;
    l.read = true;
    l.device = static_cast<std::uint64_t>(st.st_dev);
    l.inode = static_cast<std::uint64_t>(st.st_ino);
    l.mtime_ns = nanoseconds(st.st_mtim);
    l.settled = nanoseconds(now) - l.mtime_ns > TICK_NS;
    if (exact) {
        found = want;
        return true;
    }
    const auto it = l.by_lower.find(lower);
    if (it == l.by_lower.end()) return false;
    found = it->second;
    return true;
}

bool valid_dos_name(std::string_view name, bool allow_extension) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > 8 || !std::all_of(base.begin(), base.end(), dos_name_char)) return false;
    if (dot == std::string_view::npos) return true;
    if (!allow_extension) return false;
    const std::string_view ext = name.substr(dot + 1);
    return !ext.empty() && ext.size() <= 3 && std::all_of(ext.begin(), ext.end(), dos_name_char);
}

bool dos_pattern_match(std::string_view pattern, std::string_view name) {
    const std::size_t pdot = pattern.find('.');
    const std::size_t ndot = name.find('.');
    std::array<char, 8> pbase{}, nbase{};
    std::array<char, 3> pext{}, next{};
    fcb_part(pattern.substr(0, pdot), true, pbase);
    fcb_part(pdot == std::string_view::npos ? std::string_view{} : pattern.substr(pdot + 1), true, pext);
    if (!fcb_part(name.substr(0, ndot), false, nbase)) return false;
    if (!fcb_part(ndot == std::string_view::npos ? std::string_view{} : name.substr(ndot + 1), false, next))
        return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (pbase[i] != '?' && pbase[i] != nbase[i]) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (pext[i] != '?' && pext[i] != next[i]) return false;
    return true;
}

std::vector<std::string> find_dos_entries(const fs::path& dir, std::string_view pattern, DosEntryKind kind) {
    std::vector<std::string> names;
    if (dir.empty()) return names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (!valid_dos_name(name, true) || !dos_pattern_match(pattern, name)) continue;
        std::error_code kec;
        const bool is_dir = it->is_directory(kec);
        const bool is_file = !kec && it->is_regular_file(kec);
        if (kec) continue;
        if ((kind == DosEntryKind::files && !is_file) || (kind == DosEntryKind::directories && !is_dir) ||
            (kind == DosEntryKind::any && !is_file && !is_dir))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> find_dos_names(const fs::path& dir, const std::vector<std::string>& names) {
    struct Wanted {
        const std::string* name;
        std::string entry;
    };
    std::unordered_map<std::string, std::vector<Wanted>> by_lower;
    for (const std::string& name : names) by_lower[lower_text(name)].push_back({&name, {}});
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return {};
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return {};
        const std::string entry = it->path().filename().string();
        const auto found = by_lower.find(lower_text(entry));
        if (found == by_lower.end()) continue;
        for (Wanted& w : found->second) {
            if (w.entry == *w.name) continue;
            if (w.entry.empty() || entry == *w.name || entry < w.entry) w.entry = entry;
        }
    }
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        for (const Wanted& w : by_lower[lower_text(name)]) {
            if (w.name == &name && !w.entry.empty()) entries.push_back(w.entry);
        }
    }
    return entries;
}

bool free_disk_space(const fs::path& path, std::uint64_t& free_bytes) {
    std::error_code ec;
    const fs::space_info info = fs::space(path.empty() ? fs::path(".") : path, ec);
    if (ec || info.available == static_cast<std::uintmax_t>(-1)) return false;
    free_bytes = static_cast<std::uint64_t>(info.available);
    return true;
}

bool regular_file_exists(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

// Reads a regular file that holds exactly size bytes into buffer (which may
// be left part written when it does not).
bool read_file_of_size(const fs::path& path, std::uint8_t* buffer, std::size_t size) {
    if (path.empty()) return false;
    // O_NONBLOCK keeps the open from waiting on a FIFO; it does nothing to a
    // regular file, and anything else is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    bool ok = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size) {
        // The file must end exactly at the record's size, even if it grew
        // after the size was taken.
        std::uint8_t extra = 0;
        ok = read_all(fd, buffer, size) && ::read(fd, &extra, 1) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool read_whole_file(const fs::path& path, std::span<std::uint8_t> dest) {
    // Read aside first, so that a file that fails leaves dest as it was.
    const auto temp = std::make_unique_for_overwrite<std::uint8_t[]>(dest.size() + 1);
    if (!read_file_of_size(path, temp.get(), dest.size())) return false;
    if (!dest.empty()) std::memcpy(dest.data(), temp.get(), dest.size());
    return true;
}

bool file_holds_bytes(const fs::path& path, std::span<const std::uint8_t> data) {
    const auto on_disk = std::make_unique_for_overwrite<std::uint8_t[]>(data.size() + 1);
    return read_file_of_size(path, on_disk.get(), data.size()) &&
           (data.empty() || std::memcmp(on_disk.get(), data.data(), data.size()) == 0);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), fd_(other.fd_) {
    other.temp_.clear();
    other.fd_ = -1;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        discard();
        target_ = std::move(other.target_);
        temp_ = std::move(other.temp_);
        fd_ = other.fd_;
        other.temp_.clear();
        other.fd_ = -1;
    }
    return *this;
}

StagedFile::~StagedFile() { discard(); }

bool StagedFile::stage(const fs::path& target, std::span<const std::uint8_t> data) {
    return write(target, data) && flush();
}

bool StagedFile::write(const fs::path& target, std::span<const std::uint8_t> data) {
    discard();
    if (target.empty() || !target.has_filename()) return false;
    const fs::path dir = target.parent_path();

    // A hidden name with a random suffix; O_EXCL makes a clash with another
    // writer fail, and the next suffix is tried. A directory that is missing
    // or is no directory fails the open.
    // One source for the program's life: setting one up costs more than the
    // few numbers a file takes.
    static thread_local std::random_device rd;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    int fd = -1;
    fs::path temp;
    for (int attempt = 0; attempt < 32 && fd < 0; ++attempt) {
        std::string suffix;
        const unsigned r = rd();
        for (int i = 0; i < 6; ++i) suffix += kDigits[(r >> (i * 5)) % 36];
        temp = dir / ("." + target.filename().string() + "." + suffix + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    // A file that replaces another keeps its permissions.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

    if (!write_all(fd, data.data(), data.size())) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Starts the write-back now; flush() waits for it. A file system
    // without it simply writes the file back at the flush.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    target_ = target;
    temp_ = temp;
    fd_ = fd;
    return true;
}

bool StagedFile::flush() {
    if (temp_.empty()) return false;
    if (fd_ < 0) return true;
    bool ok = ::fsync(fd_) == 0;
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    if (!ok) discard();
    return ok;
}

bool StagedFile::commit() {
    if (!commit_without_flush()) return false;
    sync_directory(target_.parent_path());
    return true;
}

bool StagedFile::commit_without_flush() {
    if (!flush()) return false;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    temp_.clear();
    return true;
}

void flush_directory(const fs::path& dir) { sync_directory(dir); }

void StagedFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (temp_.empty()) return;
    ::unlink(temp_.c_str());
    temp_.clear();
}

void StagedFile::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temp_.clear();
}

bool write_file_atomic(const fs::path& path, std::span<const std::uint8_t> data) {
    StagedFile file;
    return file.stage(path, data) && file.commit();
}

std::string commit_list_text(std::span<const StagedFile* const> files) {
    std::string text = "VB COMMIT 1\n";
    for (const StagedFile* f : files)
        text += f->temp().filename().string() + " " + f->target().filename().string() + "\n";
    return text;
}

bool staged_temporary_name(std::string_view name) {
    return name.size() > 5 && name.front() == '.' && name.substr(name.size() - 4) == ".tmp" &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void finish_staged_commit(const fs::path& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    const fs::path list = dir / COMMIT_LIST_NAME;
    // A list is small: a line per file of one directory.
    constexpr std::uintmax_t kMostListBytes = 1 << 20;
    bool renamed = false;
    if (fs::is_regular_file(fs::symlink_status(list, ec)) && fs::file_size(list, ec) <= kMostListBytes && !ec) {
        std::string text(static_cast<std::size_t>(fs::file_size(list, ec)), '\0');
        const int fd = ::open(list.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        bool ok = fd >= 0 && read_all(fd, reinterpret_cast<std::uint8_t*>(text.data()), text.size());
        if (fd >= 0) ::close(fd);
        const std::string_view header = "VB COMMIT 1\n";
        if (ok && text.compare(0, header.size(), header) == 0) {
            std::size_t at = header.size();
            while (at < text.size()) {
                std::size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                const std::string_view line(text.data() + at, end - at);
                at = end + 1;
                const std::size_t space = line.find(' ');
                if (space == std::string_view::npos) continue;
                const std::string_view temp = line.substr(0, space);
                const std::string_view target = line.substr(space + 1);
                if (!staged_temporary_name(temp) || !valid_dos_name(target, true)) continue;
                const fs::path from = dir / std::string(temp);
                if (!fs::is_regular_file(fs::symlink_status(from, ec))) continue;  // renamed before the stop
                if (::rename(from.c_str(), (dir / std::string(target)).c_str()) == 0) renamed = true;
            }
        }
        if (renamed) sync_directory(dir);
    }
    bool removed = ::unlink(list.c_str()) == 0;
    std::vector<fs::path> stale;
    fs::directory_iterator it(dir, ec);
    if (!ec) {
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;
            std::error_code kec;
            if (staged_temporary_name(it->path().filename().string()) && it->is_regular_file(kec) && !kec)
                stale.push_back(it->path());
        }
    }
    for (const auto& p : stale) removed = ::unlink(p.c_str()) == 0 || removed;
    if (removed) sync_directory(dir);
}

}  // namespace vb
