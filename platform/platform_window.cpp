// The platform of a program that may open a window: kept apart from the rest
// of the platform so that programs that never open one (the tools, the
// headless runs) do not load the window system's and the sound server's
// libraries at start.
#include <ostream>

#include "platform/platform.h"
#include "platform/sdl_backend.h"

namespace vb {

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options, std::ostream& log) {
    if (!options.headless) {
        std::string error;
        SdlWindowBackends window = open_sdl_window(options.scale, options.title, error);
        if (window.display) {
            std::unique_ptr<Platform> p(new Platform());
            auto clock = std::make_unique<SystemClock>();
            clock->set_sleeper(std::move(window.sleep));
            p->clock_ = std::move(clock);
            p->display_ = std::move(window.display);
            p->input_ = std::move(window.input);
            if (options.sound) p->audio_ = open_sdl_audio(error);
            if (!p->audio_) {
                if (options.sound) log << "No sound device (" << error << "): running without sound.\n";
                p->audio_ = std::make_unique<NoAudio>();
            }
            p->wire_screen();
            return p;
        }
        log << "No display could be opened (" << error << "): running headless.\n";
    }
    auto p = create_headless(options.script, options.idle_limit);
    if (!options.sound) p->audio_ = std::make_unique<NoAudio>();
    return p;
}

}  // namespace vb
