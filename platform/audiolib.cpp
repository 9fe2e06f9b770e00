/*
 * Checks driver images and INI files, installs drivers from them, and plays one sample or one
 * sequence on an Audio device. Installation narrows from INI to file to image and ends in install,
 * which records the tried parameters and the error text. A handle needs its driver installed
 * first, and a start needs the handle and some PCM. Sample and sequence share one voice, position
 * and loop count, so starting one takes over from the other. After a start, service has to be
 * called again and again to keep the device fed.
 */
#include "platform/audiolib.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/dosfs.h"

namespace vb {

namespace {

constexpr std::size_t kMaxDriverBytes = 65536;
constexpr std::size_t kMaxIniBytes = 4096;
// At 22050 Hz a block lasts about 186 ms, so two waiting blocks leave some 370 ms between calls of
// service before the output runs dry.
constexpr std::size_t kBlockSamples = 4096;

// There is no bounds check here: the caller must know that four bytes exist at this offset.
// Widening each byte before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
std::uint32_t le32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void put_le32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put_le16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

bool same_text_blind(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter too, since toupper is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// A whole file of at most limit bytes; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> read_small_file(const std::filesystem::path& path, std::size_t limit) {
    // An empty path is how file_in reports a refused name, so such a name ends up the same as a
    // missing file.
    if (path.empty() || !regular_file_exists(path)) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file of zero bytes gives an empty vector, not a failure. An empty driver file is therefore
    // reported by install as invalid, not as missing.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

// The file name of a driver or INI file is one plain DOS name in the
// directory: anything else (a path, a drive) is refused.
std::filesystem::path file_in(const std::filesystem::path& dir, std::string_view name) {
    if (!valid_dos_name(name, true)) return {};
    return resolve_dos_path(dir, name);
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// A signed 16-bit value of an INI line: "-1", decimal, or hexadecimal with a
// trailing "h" for the I/O address.
std::int16_t ini_value(std::string_view text, bool hex) {
    // Reading stops at the first character that is no digit of the base, which is how the trailing
    // "h" drops out: "220h" goes 2, 0x22, 0x220 and stops. Text without a leading digit gives 0.
    std::string t = trimmed(text);
    bool negative = false;
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') { negative = true; ++i; }
    long value = 0;
    // A minus sign selects decimal even for the I/O address, so "-1" means the same in every
    // field.
    const int base = hex && !negative ? 16 : 10;
    for (; i < t.size(); ++i) {
        const int c = std::toupper(static_cast<unsigned char>(t[i]));
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        // The cap keeps long digit strings from overflowing. A result of 0xFFFF becomes -1 in the
        // 16-bit field, so "FFFFh" and "-1" read alike.
        value = std::min(value * base + digit, 0xFFFFL);
    }
    return static_cast<std::int16_t>(negative ? -value : value);
}

}  // namespace

IoParameters io_parameters_from_bytes(std::span<const std::uint8_t, IoParameters::kBytes> b) {
    IoParameters io;
    io.io_address = static_cast<std::int16_t>(le16_at(b, 0));
    io.irq = static_cast<std::int16_t>(le16_at(b, 2));
    io.dma_8_bit = static_cast<std::int16_t>(le16_at(b, 4));
    io.dma_16_bit = static_cast<std::int16_t>(le16_at(b, 6));
    std::copy(b.begin() + 8, b.end(), io.reserved.begin());
    return io;
}

void io_parameters_to_bytes(const IoParameters& io, std::span<std::uint8_t, IoParameters::kBytes> b) {
    const std::int16_t v[4] = {io.io_address, io.irq, io.dma_8_bit, io.dma_16_bit};
    for (int i = 0; i < 4; ++i) {
        b[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(v[i]);
        b[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v[i]) >> 8);
    }
    std::copy(io.reserved.begin(), io.reserved.end(), b.begin() + 8);
}

// The result is built in a local and moved to out only at the end, so out is unchanged on every
// refusal. The order of the checks matters: the length test makes the reads at fixed header
// offsets valid.
DriverCheck parse_driver_image(std::span<const std::uint8_t> image, DriverImage& out) {
    if (image.empty()) return DriverCheck::empty;
    if (image.size() < DRIVER_HEADER_BYTES) return DriverCheck::short_image;
    DriverImage d;
    if (std::memcmp(image.data(), "AIL3DIG", 7) == 0) d.kind = DriverKind::digital;
    else if (std::memcmp(image.data(), "AIL3MDI", 7) == 0) d.kind = DriverKind::music;
    else return DriverCheck::unsigned_image;
    if (le32_at(image, DRIVER_VERSION_OFFSET) < DRIVER_VERSION) return DriverCheck::old_version;
    const std::uint32_t device = le32_at(image, 12);
    // The raw number is checked before the cast, so that the switch in install meets only named
    // devices.
    if (device > static_cast<std::uint32_t>(DriverDevice::simulated_card)) return DriverCheck::bad_device;
    d.device = static_cast<DriverDevice>(device);
    const std::uint32_t count = le32_at(image, 16);
    const std::uint32_t table = le32_at(image, 20);
    if (count > DRIVER_MAX_CONFIGS) return DriverCheck::bad_table;
    // The table offset is compared with the size before the subtraction, which would otherwise
    // wrap. Dividing the room instead of multiplying the count avoids overflow: a 304-byte image
    // with its table at 256 has room for (304 - 256) / 24 = 2 records, so a count of 3 is refused.
    if (count > 0 && (table < DRIVER_HEADER_BYTES || table > image.size() ||
                      (image.size() - table) / IoParameters::kBytes < count))
        return DriverCheck::bad_table;
    for (std::uint32_t i = 0; i < count; ++i)
        d.configs.push_back(io_parameters_from_bytes(
            image.subspan(table + i * IoParameters::kBytes).first<IoParameters::kBytes>()));
    const auto* name = reinterpret_cast<const char*>(image.data() + DRIVER_NAME_OFFSET);
    // At most 63 characters are taken, so a name field without a terminating zero still ends
    // inside the header.
    d.name.assign(name, strnlen(name, DRIVER_NAME_BYTES - 1));
    out = std::move(d);
    return DriverCheck::ok;
}

std::vector<std::uint8_t> make_driver_image(DriverKind kind, DriverDevice device, std::string_view name,
                                            std::span<const IoParameters> configs) {
    // The zero fill supplies the byte after the signature and the end of the name, so neither is
    // written below. The table directly follows the header; parse_driver_image accepts at most 8
    // records in it.
    std::vector<std::uint8_t> b(DRIVER_HEADER_BYTES + configs.size() * IoParameters::kBytes, 0);
    std::memcpy(b.data(), kind == DriverKind::digital ? "AIL3DIG" : "AIL3MDI", 7);
    put_le32(b, DRIVER_VERSION_OFFSET, DRIVER_VERSION);
    put_le32(b, 12, static_cast<std::uint32_t>(device));
    put_le32(b, 16, static_cast<std::uint32_t>(configs.size()));
    put_le32(b, 20, configs.empty() ? 0 : static_cast<std::uint32_t>(DRIVER_HEADER_BYTES));
    const std::size_t n = std::min(name.size(), DRIVER_NAME_BYTES - 1);
    std::memcpy(b.data() + DRIVER_NAME_OFFSET, name.data(), n);
    for (std::size_t i = 0; i < configs.size(); ++i)
        io_parameters_to_bytes(configs[i],
                               std::span<std::uint8_t>(b).subspan(DRIVER_HEADER_BYTES + i * IoParameters::kBytes)
                                   .first<IoParameters::kBytes>());
    return b;
}

// On failure out keeps its old contents. Keys may come in any order, a repeated key overrides the
// earlier one, and a key that is absent leaves its parameter at -1.
bool parse_driver_ini(std::string_view text, DriverIni& out) {
    if (text.size() > kMaxIniBytes) return false;
    DriverIni ini;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // For a last line without a newline this goes one past the text, which ends the loop.
        at = end + 1;
        if (line.empty() || line[0] == ';') continue;
        std::size_t key_end = 0;
        while (key_end < line.size() && !std::isspace(static_cast<unsigned char>(line[key_end]))) ++key_end;
        // A key has to begin in the first column. A line that starts with white space has an empty
        // key and is passed over, like an unknown one.
        const std::string_view key = line.substr(0, key_end);
        const std::string_view value = line.substr(key_end);
        if (same_text_blind(key, "DEVICE")) ini.device_name = trimmed(value);
        else if (same_text_blind(key, "DRIVER")) ini.driver_name = trimmed(value);
        else if (same_text_blind(key, "IO_ADDR")) ini.io.io_address = ini_value(value, true);
        else if (same_text_blind(key, "IRQ")) ini.io.irq = ini_value(value, false);
        else if (same_text_blind(key, "DMA_8_BIT")) ini.io.dma_8_bit = ini_value(value, false);
        else if (same_text_blind(key, "DMA_16_BIT")) ini.io.dma_16_bit = ini_value(value, false);
    }
    if (ini.driver_name.empty()) return false;
    out = std::move(ini);
    return true;
}

std::vector<std::uint8_t> make_sequence_file(std::span<const std::array<int, 3>> notes) {
    // Ten bytes of header, then five for each note: the second note has its frequency at 15, its
    // length at 17 and its volume at 19.
    std::vector<std::uint8_t> b(10 + notes.size() * 5, 0);
    std::memcpy(b.data(), "VBSEQ1", 6);
    put_le16(b, 8, static_cast<std::uint16_t>(notes.size()));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        put_le16(b, 10 + 5 * i, static_cast<std::uint16_t>(notes[i][0]));
        put_le16(b, 12 + 5 * i, static_cast<std::uint16_t>(notes[i][1]));
        b[14 + 5 * i] = static_cast<std::uint8_t>(std::clamp(notes[i][2], 0, 127));
    }
    return b;
}

void AudioLibrary::AIL_startup() {
    // Only started() reports this flag; the install and play calls do not depend on it.
    started_ = true;
}

void AudioLibrary::AIL_shutdown() {
    // Both stops come before the drivers are reset, because they find the stream to stop through
    // the installed driver. Preferences, the last parameters and the last error survive a
    // shutdown.
    AIL_stop_sample();
    AIL_stop_sequence();
    digital_.reset();
    music_.reset();
    loaded_.reset();
    have_sample_handle_ = have_sequence_handle_ = false;
    sample_.clear();
    sequence_.clear();
    started_ = false;
}

void AudioLibrary::AIL_set_preference(int number, int value) {
    if (number >= 0 && number < static_cast<int>(preferences_.size()))
        preferences_[static_cast<std::size_t>(number)] = value;
}

int AudioLibrary::preference(int number) const {
    return number >= 0 && number < static_cast<int>(preferences_.size()) ? preferences_[static_cast<std::size_t>(number)]
                                                                        : 0;
}

// Returns the driver instead of storing it. The callers assign the result directly, so a failed
// attempt also removes the driver installed before.
std::optional<AudioLibrary::Installed> AudioLibrary::install(DriverKind kind, std::span<const std::uint8_t> image,
                                                             const IoParameters* io) {
    // Set before any check, so that a refused image still leaves the parameters of this attempt on
    // record.
    last_io_ = io ? *io : IoParameters::all(-1);
    DriverImage d;
    const DriverCheck check = parse_driver_image(image, d);
    if (check != DriverCheck::ok) {
        last_error_ = check == DriverCheck::old_version ? "Driver version not supported" : "Invalid driver file";
        return std::nullopt;
    }
    if (d.kind != kind) {
        last_error_ = kind == DriverKind::digital ? "Not a digital audio driver" : "Not a MIDI music driver";
        return std::nullopt;
    }
    // The image is copied, not moved, because the cases below still read d.
    Installed result{d, IoParameters::all(-1)};
    switch (d.device) {
    case DriverDevice::none:
        break;
    case DriverDevice::host:
        if (!device_ || !device_->available()) {
            last_error_ = "Sound hardware not found";
            return std::nullopt;
        }
        break;
    case DriverDevice::simulated_card: {
        // Detection (no parameters, or probing asked for with preference 17)
        // finds the card where it sits; given parameters must be its own.
        const IoParameters& card = d.configs.empty() ? SIMULATED_CARD_IO : d.configs.front();
        const IoParameters tried = io ? *io : card;
        // Only the 16-bit DMA channel may be left out: 220h, 5, 1 with -1 installs, while -2 or
        // another channel there fails. Without given parameters the card is compared with itself
        // and is always found.
        const bool found = tried.io_address == card.io_address && tried.irq == card.irq &&
                           tried.dma_8_bit == card.dma_8_bit &&
                           (tried.dma_16_bit == card.dma_16_bit || tried.dma_16_bit == -1);
        last_io_ = tried;
        if (!found) {
            last_error_ = "Sound hardware not found";
            return std::nullopt;
        }
        result.io = tried;
        break;
    }
    }
    // For the null driver and the host device this replaces whatever the caller gave with -1
    // throughout, as neither uses I/O parameters.
    last_io_ = result.io;
    last_error_.clear();
    return result;
}

bool AudioLibrary::AIL_install_DIG_driver_image(std::span<const std::uint8_t> image, const IoParameters* io) {
    // Must come before the assignment: stopping looks up the output through the driver that is
    // about to be replaced.
    AIL_stop_sample();
    digital_ = install(DriverKind::digital, image, io);
    return digital_.has_value();
}

bool AudioLibrary::AIL_install_MDI_driver_image(std::span<const std::uint8_t> image, const IoParameters* io) {
    AIL_stop_sequence();
    music_ = install(DriverKind::music, image, io);
    return music_.has_value();
}

bool AudioLibrary::install_file(DriverKind kind, std::string_view file_name, const IoParameters* io) {
    const auto image = read_small_file(file_in(dir_, file_name), kMaxDriverBytes);
    if (!image) {
        // install is not reached on this path, so the attempt is recorded here.
        last_io_ = io ? *io : IoParameters::all(-1);
        last_error_ = "Driver file not found";
        if (kind == DriverKind::digital) digital_.reset();
        else music_.reset();
        return false;
    }
    return kind == DriverKind::digital ? AIL_install_DIG_driver_image(*image, io)
                                       : AIL_install_MDI_driver_image(*image, io);
}

bool AudioLibrary::AIL_install_DIG_driver_file(std::string_view file_name, const IoParameters* io) {
    return install_file(DriverKind::digital, file_name, io);
}

bool AudioLibrary::AIL_install_MDI_driver_file(std::string_view file_name, const IoParameters* io) {
    return install_file(DriverKind::music, file_name, io);
}

bool AudioLibrary::AIL_API_read_INI(std::string_view file_name, DriverIni& out) const {
    const auto bytes = read_small_file(file_in(dir_, file_name), kMaxIniBytes);
    if (!bytes) return false;
    std::string text(bytes->begin(), bytes->end());
    // A carriage return becomes a space, which trimming then removes from the value. A blank DOS
    // line turns into a line with an empty key and is ignored.
    std::replace(text.begin(), text.end(), '\r', ' ');
    return parse_driver_ini(text, out);
}

bool AudioLibrary::install_ini(DriverKind kind, std::string_view ini_name) {
    DriverIni ini;
    if (!AIL_API_read_INI(ini_name, ini)) {
        last_error_ = "Driver configuration file not found";
        if (kind == DriverKind::digital) digital_.reset();
        else music_.reset();
        return false;
    }
    // The parameters are always passed on, never null, so an INI file gets no detection. For the
    // simulated card it must give IO_ADDR, IRQ and DMA_8_BIT correctly; DMA_16_BIT may be absent,
    // since it then stays at -1.
    return install_file(kind, ini.driver_name, &ini.io);
}

bool AudioLibrary::AIL_install_DIG_INI() {
    return install_ini(DriverKind::digital, "DIG.INI");
}

bool AudioLibrary::AIL_install_MDI_INI() {
    return install_ini(DriverKind::music, "MDI.INI");
}

bool AudioLibrary::AIL_install_driver(std::span<const std::uint8_t> image) {
    DriverImage d;
    if (parse_driver_image(image, d) != DriverCheck::ok) {
        // A refused image also discards the one loaded before. loaded_ is separate from the
        // installed drivers, which keep playing undisturbed.
        loaded_.reset();
        return false;
    }
    loaded_ = std::move(d);
    return true;
}

IoParameters AudioLibrary::builtin_configuration(int index) const {
    if (!loaded_ || index < 0 || index >= static_cast<int>(loaded_->configs.size())) return IoParameters::all(-1);
    return loaded_->configs[static_cast<std::size_t>(index)];
}

void AudioLibrary::AIL_uninstall_driver() {
    loaded_.reset();
}

// Availability is asked anew at each call, so the answer can change while a driver stays
// installed. The pointer is the one given to the constructor and is not owned here.
Audio* AudioLibrary::output_of(const std::optional<Installed>& driver) const {
    if (!driver || driver->driver.device == DriverDevice::none) return nullptr;
    return device_ && device_->available() ? device_ : nullptr;
}

Audio* AudioLibrary::digital_output() const {
    return output_of(digital_);
}

bool AudioLibrary::AIL_allocate_sample_handle() {
    have_sample_handle_ = digital_.has_value();
    return have_sample_handle_;
}

// Resets loop count, rate and volume and drops the PCM, so it belongs before the calls that set
// them.
void AudioLibrary::AIL_init_sample() {
    if (voice_ == Voice::sample) AIL_stop_sample();
    sample_.clear();
    sample_loops_ = 1;
    sample_rate_ = kAudioRate;
    sample_volume_ = 127;
}

// Copies the samples, so the caller's data need not outlive the call. Of a WAVE file only the data
// chunk is used; its format chunk is skipped, and the rate has to come from
// AIL_set_sample_playback_rate.
void AudioLibrary::AIL_set_sample_address(std::span<const std::uint8_t> data) {
    std::span<const std::uint8_t> pcm = data;
    if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(data.data() + 8, "WAVE", 4) == 0) {
        // A WAVE image without a usable data chunk thus yields no samples, and AIL_start_sample
        // then does nothing.
        pcm = {};
        std::size_t at = 12;
        while (data.size() - at >= 8) {
            const std::uint32_t size = le32_at(data, at + 4);
            if (std::memcmp(data.data() + at, "data", 4) == 0) {
                // A data chunk that claims more than the image holds is cut at the end of the
                // image.
                pcm = data.subspan(at + 8, std::min<std::size_t>(size, data.size() - at - 8));
                break;
            }
            if (size > data.size() - at - 8) break;
            // Chunks are padded to an even length. After a 16-byte format chunk at 12 the next one
            // starts at 12 + 8 + 16 = 36, and its contents at 44.
            at += 8 + size + (size & 1);
            // Padding can step one byte past the end; without this test the unsigned subtraction
            // in the loop condition would wrap.
            if (at > data.size()) break;
        }
    }
    sample_.resize(pcm.size() / 2);
    for (std::size_t i = 0; i < sample_.size(); ++i)
        sample_[i] = static_cast<std::int16_t>(le16_at(pcm, 2 * i));
}

void AudioLibrary::AIL_set_sample_loop_count(int count) {
    sample_loops_ = count;
}

void AudioLibrary::AIL_set_sample_playback_rate(int rate) {
    sample_rate_ = rate;
}

void AudioLibrary::AIL_set_sample_volume(int volume) {
    // Rate and volume reach the device only in AIL_start_sample, so a change during play is heard
    // at the next start.
    sample_volume_ = std::clamp(volume, 0, 127);
}

void AudioLibrary::start_voice(Voice voice) {
    voice_ = voice;
    playing_ = true;
    position_ = 0;
    loops_done_ = 0;
    // Queues the first blocks at once. The stream must already be open, which is why the start
    // calls open it first.
    service();
}

void AudioLibrary::AIL_start_sample() {
    if (!have_sample_handle_ || sample_.empty()) return;
    Audio* out = digital_output();
    // Without an output the sample still counts as playing, and service runs through it silently.
    if (out) {
        out->start_stream(sample_rate_);
        out->set_volume(sample_volume_);
    }
    start_voice(Voice::sample);
}

void AudioLibrary::AIL_stop_sample() {
    if (voice_ != Voice::sample) return;
    // After service has queued the end, playing_ is already false and the stream is left to play
    // its last buffers.
    if (playing_) {
        if (Audio* out = digital_output()) out->stop_stream();
    }
    playing_ = false;
    voice_ = Voice::none;
}

bool AudioLibrary::AIL_allocate_sequence_handle() {
    have_sequence_handle_ = music_.has_value();
    return have_sequence_handle_;
}

bool AudioLibrary::AIL_init_sequence(std::span<const std::uint8_t> data, int) {
    if (voice_ == Voice::sequence) AIL_stop_sequence();
    sequence_.clear();
    sequence_loops_ = 1;
    if (!have_sequence_handle_ || data.size() < 10 || std::memcmp(data.data(), "VBSEQ1", 6) != 0) return false;
    // A count larger than the data is cut to the whole notes present: 23 bytes hold (23 - 10) / 5
    // = 2.
    const std::size_t count = std::min<std::size_t>(le16_at(data, 8), (data.size() - 10) / 5);
    // Each note a square wave at its frequency; a rest is silence. The whole
    // sequence is kept to two minutes.
    constexpr std::size_t kLimit = static_cast<std::size_t>(kAudioRate) * 120;
    for (std::size_t i = 0; i < count && sequence_.size() < kLimit; ++i) {
        const int frequency = le16_at(data, 10 + 5 * i);
        const std::size_t length = std::min<std::size_t>(
            static_cast<std::size_t>(le16_at(data, 12 + 5 * i)) * kAudioRate / 1000, kLimit - sequence_.size());
        const int volume = std::min<int>(data[14 + 5 * i], 127);
        const int amplitude = 8000 * volume / 127;
        for (std::size_t s = 0; s < length; ++s) {
            // A square wave at or above half the sample rate cannot be rendered, so such a note
            // becomes silence of the same length, like a rest.
            if (frequency <= 0 || frequency >= kAudioRate / 2) {
                sequence_.push_back(0);
                continue;
            }
            // Counts half periods and is high in the even ones. At 441 Hz the quotient s * 882 /
            // 22050 steps every 25 samples, giving a period of 50.
            const bool high = (s * static_cast<std::size_t>(frequency) * 2 / kAudioRate) % 2 == 0;
            // A short fade at the end of each note keeps the notes apart.
            const std::size_t left = length - s;
            // The fade covers the last 200 samples, about 9 ms: with an amplitude of 8000 and 100
            // samples left, the level is 4000.
            const int a = left < 200 ? amplitude * static_cast<int>(left) / 200 : amplitude;
            sequence_.push_back(static_cast<std::int16_t>(high ? a : -a));
        }
    }
    return true;
}

void AudioLibrary::AIL_set_sequence_loop_count(int count) {
    sequence_loops_ = count;
}

void AudioLibrary::AIL_start_sequence() {
    if (!have_sequence_handle_ || sequence_.empty()) return;
    if (Audio* out = output_of(music_)) {
        out->start_stream(kAudioRate);
        // Full volume, because the volume of each note is already in the rendered samples.
        out->set_volume(127);
    }
    start_voice(Voice::sequence);
}

void AudioLibrary::AIL_stop_sequence() {
    if (voice_ != Voice::sequence) return;
    if (playing_) {
        if (Audio* out = output_of(music_)) out->stop_stream();
    }
    playing_ = false;
    voice_ = Voice::none;
}

void AudioLibrary::service() {
    if (!playing_) return;
    const std::vector<std::int16_t>& pcm = voice_ == Voice::sample ? sample_ : sequence_;
    const int loops = voice_ == Voice::sample ? sample_loops_ : sequence_loops_;
    Audio* out = voice_ == Voice::sample ? digital_output() : output_of(music_);
    for (int block = 0; block < 2 && playing_; ++block) {
        // Asked before position_ or the loop count changes, so a full queue loses nothing. It also
        // guarantees room for the empty end buffer, which the device would ignore when full.
        if (out && !out->buffer_free()) return;
        // The end is noticed one step after the last block. A sample of 10000 played once goes out
        // as 4096, 4096 and 1808, and the next free buffer takes the end mark; playing_ falls
        // then, before the last block has been heard.
        if (position_ >= pcm.size()) {
            position_ = 0;
            ++loops_done_;
            if (loops != 0 && loops_done_ >= loops) {
                playing_ = false;
                if (out) out->queue_buffer({});
                return;
            }
        }
        // Never 0, because the start calls refuse empty PCM; an empty block here would end the
        // stream early.
        const std::size_t n = std::min(kBlockSamples, pcm.size() - position_);
        if (out) out->queue_buffer(std::span<const std::int16_t>(pcm).subspan(position_, n));
        position_ += n;
    }
}

Audio* digital_sound_device(const std::filesystem::path& dir, Audio* device, bool setup_has_run) {
    AudioLibrary library(device, dir);
    DriverIni ini;
    if (!library.AIL_API_read_INI("DIG.INI", ini)) {
        // A DIG.INI that is there but cannot be read names no driver either.
        const bool ini_present = !find_dos_entries(dir, "DIG.INI").empty();
        return setup_has_run || ini_present ? nullptr : device;
    }
    library.AIL_startup();
    if (!library.AIL_install_DIG_INI()) return nullptr;
    // The result is the caller's own device or null, so it stays valid after the local library is
    // gone.
    return library.digital_output();
}

}  // namespace vb
