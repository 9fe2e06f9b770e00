/*
 * Puts a window, its input events and a sound device from SDL2 behind the Display, Input and Audio
 * interfaces. A changed picture or palette marks a frame as pending; it is drawn at once if a
 * refresh period has passed since the last drawing, otherwise by a later event poll, retrace wait
 * or sleep. The input object works through a reference to the display, since polling also shows
 * waiting frames and moving the pointer needs the window. Sound is separate: samples go into SDL's
 * queue, and comparing its size with the recorded buffer sizes tells how much has played.
 */
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

namespace vb {

namespace {

using SteadyClock = std::chrono::steady_clock;

// SDL subsystems are started by each backend and stopped when it goes.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : flags_(flags) { ok_ = SDL_InitSubSystem(flags) == 0; }
    ~SdlSubsystem() {
        // SDL counts the starts of a subsystem, so a stop without a successful start would take
        // away the count of another holder.
        if (ok_) SDL_QuitSubSystem(flags_);
    }
    // A copy would stop the subsystem a second time for one start.
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_ = false;
};

// open() has to succeed before the other methods are used: they draw with the texture, renderer
// and window without checking them for null.
class SdlDisplay final : public Display {
public:
    SdlDisplay() : video_(SDL_INIT_VIDEO) {}
    ~SdlDisplay() override {
        // Reverse order of creation: the texture belongs to the renderer and the renderer to the
        // window. The null checks cover an open() that failed halfway.
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open(int scale, const std::string& title, std::string& error) {
        if (!video_.ok()) {
            error = SDL_GetError();
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; such
        // a window counts as no display unless SDL_VIDEODRIVER asked for it
        // (the tests do), so the run goes headless and says so.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!video_driver_counts_as_display(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
            error = std::string("no display, only SDL's ") + (driver ? driver : "unknown") + " video driver";
            return false;
        }
        // Nearest-pixel scaling. SDL reads this hint when a texture is created, so it has to be
        // set before SDL_CreateTexture below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                   kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
        // No vsync: presenting must never wait for the display.
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // Any renderer will do at first; the software one is the fallback when none of the default
        // choices starts.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = SDL_GetError();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);  // keeps 4:3, bars around
        // The pixel format matches the packing in update_colours(), and streaming access is what
        // lets render() lock the texture for each frame.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
        if (!texture_) {
            error = SDL_GetError();
            return false;
        }
        SDL_DisplayMode mode;
        // 60 stands when the mode cannot be read or SDL gives 0 for an unknown rate, which also
        // keeps the division below from dividing by zero. At 60 Hz the period is 16666
        // microseconds.
        int hz = 60;
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
        period_ = std::chrono::microseconds(1000000 / hz);
        SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
        // render() looks colours up in argb_, so the whole table has to be filled from the palette
        // before the first picture.
        update_colours(0, 256);
        render();
        return true;
    }

    void wait_vertical_retrace() override {
        // The next refresh tick after the present time, counted from the start.
        const auto now = SteadyClock::now();
        // Whole periods since start_, plus one: with a period of 16666 us and 40000 us gone, 2 + 1
        // = 3, so the wait ends 49998 us after the start. Counting from a fixed start keeps late
        // wake-ups from adding up, and a call exactly on a tick waits a full period.
        const auto ticks = (now - start_) / period_ + 1;
        std::this_thread::sleep_until(start_ + ticks * period_);
        service();
    }

    std::string backend_name() const override { return "window"; }

    // Sleeps ms milliseconds; a frame that waits is shown when the display is
    // ready for it, so a presentation followed by a pause is never lost.
    void sleep(std::int64_t ms) {
        // The end is fixed first, so the time spent drawing counts as part of the pause.
        const auto end = SteadyClock::now() + std::chrono::milliseconds(ms);
        if (pending_) {
            const auto due = last_render_ + period_;
            // With a pause of 100 ms and a last drawing 5 ms ago at 60 Hz, the frame is shown
            // about 12 ms into the pause. If it falls due only after the end, it stays pending for
            // a later service(). A due time already past makes sleep_until return at once.
            if (due < end) {
                std::this_thread::sleep_until(due);
                render();
            }
        }
        std::this_thread::sleep_until(end);
        // Pumping moves events into SDL's queue without taking them out, so collect() still finds
        // them afterwards.
        SDL_PumpEvents();  // keeps the window answering during long pauses
    }

    // Shows a frame that is waiting when the display is ready for it.
    void service() {
        if (pending_ && SteadyClock::now() - last_render_ >= period_) render();
    }
    // Ignores both pending_ and the period: after an expose or a resize the window needs its
    // picture again even if nothing changed.
    void force_render() { render(); }

    // Window coordinates of a screen position (for moving the system pointer).
    void screen_to_window(int x, int y, int& wx, int& wy) const {
        SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
    }
    SDL_Window* window() const { return window_; }

protected:
    // The changed rectangles are not used, because render() converts the whole screen.
    void frame_changed(std::span<const Rect>, bool) override {
        pending_ = true;
        service();
    }
    void palette_changed(int first, int count) override {
        update_colours(first, count);
        pending_ = true;  // the whole picture changes colour
        service();
    }

private:
    // Refreshes part of the lookup table from the palette's three bytes a colour: entry 10 comes
    // from bytes 30, 31 and 32. The range first to first + count - 1 has to lie within 0 to 255.
    void update_colours(int first, int count) {
        const Palette& p = palette();
        for (int i = first; i < first + count; ++i) {
            const auto at = static_cast<std::size_t>(i) * 3;
            // Packed as alpha, red, green, blue from the top byte down, with alpha full.
            argb_[static_cast<std::size_t>(i)] = 0xFF000000u | (static_cast<Uint32>(expand_6bit(p[at])) << 16) |
                                                 (static_cast<Uint32>(expand_6bit(p[at + 1])) << 8) |
                                                 expand_6bit(p[at + 2]);
        }
    }

    void render() {
        pending_ = false;
        // Taken before the drawing, so the period runs from start to start and the drawing time
        // does not lengthen it.
        last_render_ = SteadyClock::now();
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
        const auto frame = video();
        for (int y = 0; y < kScreenHeight; ++y) {
            // The pitch is in bytes and may be larger than a row of pixels, so each row's address
            // is computed from it instead of running on from the previous row.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
            const u8* src = frame.data() + static_cast<std::size_t>(y) * kScreenWidth;
            for (int x = 0; x < kScreenWidth; ++x) row[x] = argb_[src[x]];
        }
        SDL_UnlockTexture(texture_);
        // Clearing to black paints the bars; the copy then fills just the 4:3 area.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // Declared first, so it is destroyed last: the window, renderer and texture are gone before
    // the video subsystem stops.
    SdlSubsystem video_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::array<Uint32, 256> argb_{};
    bool pending_ = false;
    SteadyClock::time_point start_ = SteadyClock::now();
    SteadyClock::time_point last_render_{};
    std::chrono::microseconds period_{16667};
};

// Extended keys: 512 + the keyboard scan code.
int extended_key(SDL_Keycode sym, Uint16 mod) {
    // These keys are settled before the letters and, apart from Tab, whatever modifiers are held.
    // A result of 0 tells collect() to leave the key to the text event.
    switch (sym) {
        case SDLK_F1: return keys::kF1;
        case SDLK_F2: return keys::kF2;
        case SDLK_F3: return keys::kF3;
        case SDLK_F4: return keys::kF4;
        case SDLK_F5: return keys::kF5;
        case SDLK_F6: return keys::kF6;
        case SDLK_F7: return keys::kF7;
        case SDLK_F8: return keys::kF8;
        case SDLK_F9: return keys::kF9;
        case SDLK_F10: return keys::kF10;
        case SDLK_F11: return keys::kF11;
        case SDLK_F12: return keys::kF12;
        case SDLK_HOME: return keys::kHome;
        case SDLK_UP: return keys::kUp;
        case SDLK_PAGEUP: return keys::kPgUp;
        case SDLK_LEFT: return keys::kLeft;
        case SDLK_RIGHT: return keys::kRight;
        case SDLK_END: return keys::kEnd;
        case SDLK_DOWN: return keys::kDown;
        case SDLK_PAGEDOWN: return keys::kPgDn;
        case SDLK_INSERT: return keys::kInsert;
        case SDLK_DELETE: return keys::kDelete;
        case SDLK_TAB: return (mod & KMOD_SHIFT) ? keys::kExtended + 15 : keys::kTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return keys::kEnter;
        case SDLK_ESCAPE: return keys::kEsc;
        case SDLK_BACKSPACE: return keys::kBackspace;
        default: break;
    }
    if (sym >= SDLK_a && sym <= SDLK_z) {
        const int letter = static_cast<int>(sym - SDLK_a);
        // Ctrl + C: letter 2 gives 3. Ctrl is tested before Alt, so with both held the control
        // character wins.
        if (mod & KMOD_CTRL) return letter + 1;  // control characters 1..26
        if (mod & KMOD_ALT) {
            // Alt + letter: the letter key's scan code.
            static constexpr std::array<int, 26> kScan{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
            // Alt + C: letter 2 picks scan code 46, giving kExtended + 46.
            return keys::kExtended + kScan[static_cast<std::size_t>(letter)];
        }
    }
    return 0;  // a character: it comes as text input
}

class SdlInput final : public Input {
public:
    // Text input has to be on for SDL_TEXTINPUT events to come; without them collect() would
    // deliver no plain characters.
    explicit SdlInput(SdlDisplay& display) : display_(display) { SDL_StartTextInput(); }
    ~SdlInput() override { SDL_StopTextInput(); }

    void collect(std::vector<InputEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: out.push_back(InputEvent::quit()); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        display_.force_render();
                    break;
                case SDL_KEYDOWN: {
                    const int code = extended_key(e.key.keysym.sym, e.key.keysym.mod);
                    // SDL's repeated key-downs from a held key pass through as further keys, as
                    // the repeat flag is not looked at.
                    if (code != 0) out.push_back(InputEvent::key(code));
                    break;
                }
                case SDL_TEXTINPUT: {
                    // Printable characters only; others have no code here.
                    for (const char* p = e.text.text; *p; ++p) {
                        const auto c = static_cast<unsigned char>(*p);
                        // The text is UTF-8, where all bytes of a character beyond ASCII are 128
                        // or more, so such a character is dropped whole and leaves no stray bytes.
                        if (c >= 32 && c <= 126) out.push_back(InputEvent::key(c));
                    }
                    break;
                }
                case SDL_MOUSEMOTION: out.push_back(InputEvent::move(clamp_x(e.motion.x), clamp_y(e.motion.y))); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    const unsigned b = e.button.button == SDL_BUTTON_LEFT    ? kLeftButton
                                       : e.button.button == SDL_BUTTON_RIGHT ? kRightButton
                                                                             : 0u;
                    if (b == 0) break;
                    // The move goes first, so the pointer is already at the place of the click
                    // when the button event is handled.
                    out.push_back(InputEvent::move(clamp_x(e.button.x), clamp_y(e.button.y)));
                    out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::press(b) : InputEvent::release(b));
                    break;
                }
                default: break;
            }
        }
        // Regular polling thus also shows a frame that arrived too soon after the last one.
        display_.service();
    }

    void warp_pointer(int x, int y) override {
        // Without the focus the pointer may be in use in another program's window, so it is left
        // alone.
        if (!(SDL_GetWindowFlags(display_.window()) & SDL_WINDOW_INPUT_FOCUS)) return;
        int wx = 0;
        int wy = 0;
        display_.screen_to_window(x, y, wx, wy);
        SDL_WarpMouseInWindow(display_.window(), wx, wy);
    }

private:
    // With a logical size set, SDL reports the mouse in screen pixels, and places over the bars
    // fall outside the screen. They are pulled to the nearest edge: -12 becomes 0.
    static int clamp_x(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
    static int clamp_y(int y) { return std::clamp(y, 0, kScreenHeight - 1); }
    // Not owned; the display has to outlive this object.
    SdlDisplay& display_;
};

// A stream runs from start_stream() to stop_stream(). In between, an empty buffer marks its end,
// after which no more buffers are taken and finished() waits for the queued ones to drain.
class SdlAudio final : public Audio {
public:
    SdlAudio() : audio_(SDL_INIT_AUDIO) {}
    ~SdlAudio() override { close(); }

    bool open(int rate, std::string& error) {
        if (!audio_.ok()) {
            error = SDL_GetError();
            return false;
        }
        // start_stream() calls open() again for a new rate, so the device of the old rate is
        // closed first.
        close();
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        SDL_AudioSpec have{};
        // The spec has no callback, which is what allows SDL_QueueAudio. The last 0 permits no
        // changes, so SDL converts to the hardware's format itself and the requested rate holds.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        rate_ = rate;
        // SDL opens devices paused.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    bool available() const override { return device_ != 0; }

    void start_stream(int rate) override {
        if (device_ == 0) return;
        // A rate of 0 or less keeps the present one. If reopening fails, device_ is left at 0 and
        // the object counts as unavailable.
        if (rate > 0 && rate != rate_) {
            std::string error;
            if (!open(rate, error)) return;
        }
        // SDL's queue and pending_ have to be emptied together, since update() takes the
        // difference between them as sound already played.
        SDL_ClearQueuedAudio(device_);
        pending_.clear();
        open_ = true;
        ended_ = false;
    }

    bool buffer_free() override {
        if (device_ == 0 || !open_ || ended_) return false;
        update();
        return pending_.size() < static_cast<std::size_t>(kAudioBuffers);
    }

    void queue_buffer(std::span<const std::int16_t> samples) override {
        if (!buffer_free()) return;
        if (samples.empty()) {
            ended_ = true;
            return;
        }
        scratch_.resize(samples.size());
        // The volume is applied here, so set_volume() affects buffers queued later, not those
        // already waiting.
        for (std::size_t i = 0; i < samples.size(); ++i) scratch_[i] = scale_sample(samples[i], volume_);
        const auto bytes = static_cast<Uint32>(scratch_.size() * sizeof(std::int16_t));
        // Recorded only when SDL took the data; otherwise update() would count bytes that were
        // never queued as played.
        if (SDL_QueueAudio(device_, scratch_.data(), bytes) == 0) pending_.push_back(bytes);
    }

    void set_volume(int volume) override { volume_ = std::clamp(volume, 0, 127); }

    void stop_stream() override {
        if (device_ != 0) SDL_ClearQueuedAudio(device_);
        pending_.clear();
        open_ = false;
        ended_ = false;
    }

    bool finished() override {
        // No device or no stream counts as finished, so a caller waiting for the end is not held
        // up for ever.
        if (device_ == 0 || !open_) return true;
        update();
        return ended_ && pending_.empty();
    }

private:
    // Buffers whose bytes have all left SDL's queue have played.
    void update() {
        // With buffers of 2000 and 2000 bytes and 1500 still queued, 2500 have played: the first
        // buffer is removed and the remaining 500 come off the second, leaving 1500.
        Uint64 waiting = SDL_GetQueuedAudioSize(device_);
        Uint64 total = 0;
        for (Uint32 b : pending_) total += b;
        Uint64 played = total > waiting ? total - waiting : 0;
        while (!pending_.empty() && played >= pending_.front()) {
            played -= pending_.front();
            pending_.pop_front();
        }
        // Shrinking the partly played buffer keeps the sum equal to SDL's queue, so the next call
        // does not count the same bytes again.
        if (!pending_.empty()) pending_.front() -= static_cast<Uint32>(played);
    }

    void close() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        // 0 is never a valid device number in SDL, so it marks a closed device and a second
        // close() does nothing.
        device_ = 0;
    }

    SdlSubsystem audio_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = kAudioRate;
    int volume_ = 127;
    // Bytes each queued buffer still has to play, oldest first; buffer_free() limits the number of
    // entries to kAudioBuffers.
    std::deque<Uint32> pending_;
    std::vector<std::int16_t> scratch_;
    bool open_ = false;
    bool ended_ = false;
};

}  // namespace

bool video_driver_counts_as_display(const char* driver, const char* asked) {
    if (!driver) return false;
    const bool shows_nothing = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    if (!shows_nothing) return true;
    // Any non-empty request is enough; it is not compared with the driver's name.
    return asked && *asked;
}

SdlWindowBackends open_sdl_window(int scale, const std::string& title, std::string& error) {
    auto display = std::make_unique<SdlDisplay>();
    if (!display->open(std::clamp(scale, 1, 8), title, error)) return {};
    // In SdlWindowBackends input is declared after display, so it is destroyed first, while the
    // window and SDL's video are still there.
    auto input = std::make_unique<SdlInput>(*display);
    SdlWindowBackends b;
    // Taken before the move below; the object keeps its address when its unique_ptr moves. The
    // sleep function may be called only while the display lives.
    SdlDisplay* shown = display.get();
    b.sleep = [shown](std::int64_t ms) { shown->sleep(ms); };
    b.input = std::move(input);
    b.display = std::move(display);
    return b;
}

std::unique_ptr<Audio> open_sdl_audio(std::string& error) {
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->open(kAudioRate, error)) return nullptr;
    return audio;
}

}  // namespace vb
