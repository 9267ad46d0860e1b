/*
 * Decides how a run draws and builds what that needs. OpenRenderSetup picks a mode from the
 * options, opens a window, an offscreen context or none, and for the first two attaches the render
 * bridge with its interface and grading drawers. The mode stored in the setup is the one that was
 * achieved, which can be headless although something else was asked for. FramesToPlay and
 * RunProgram go by that mode, while ScreenshotStatus remembers the original wish.
 */
#include "app/RenderSetup.h"

#include <cstdlib>

#include <SDL.h>

#include "app/Program.h"
#include "battle/spawn/SpawnMaterials.h"
#include "presentation/effects/ScreenEffects.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"

namespace app {
namespace {

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL falls back to its offscreen driver by itself when there is no display, which would
// give an invisible window paced at 60 Hz; a desktop run wants a real display or none.
bool DisplayAvailable(std::string& why) {
    if (EnvSet("SDL_VIDEODRIVER")) return true;  // the caller chose the driver
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return true;
    why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

}  // namespace

// A screenshot path wins over --headless, since the picture needs a context to draw in.
RenderMode ChooseRenderMode(const Options& options) {
    if (!options.screenshotPath.empty()) return RenderMode::Screenshot;
    return options.headless ? RenderMode::Headless : RenderMode::Window;
}

// Drawable sizes are in pixels and window sizes in the desktop's units; on a scaled display a
// 540x960 window may have a 1080x1920 drawable. The screen metrics use pixels, and the input is
// told both sizes. Without a window nothing is changed, so the virtual screen set earlier stays in
// force.
void RenderSetup::ApplyDrawableSize() {
    if (!context.window) return;
    const glm::ivec2 drawable = context.window->DrawableSize();
    const glm::ivec2 windowSize = context.window->WindowSize();
    engine::ScreenMetrics metrics;
    metrics.width = drawable.x;
    metrics.height = drawable.y;
    metrics.dpi = context.window->DisplayDpi();
    const glm::ivec2 native = mode == RenderMode::Window ? context.window->DisplaySize() : drawable;
    metrics.nativeWidth = native.x;
    metrics.nativeHeight = native.y;
    metrics.safeArea = {0.0f, 0.0f, static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
    engine::Screen::SetMetrics(metrics);
    engine::Input::Main().SetWindowSize(windowSize.x, windowSize.y);
    engine::Input::Main().SetDrawableSize(drawable.x, drawable.y);
}

// Answers 0 when no screenshot was asked for or it was written, and 1 otherwise. The message here
// covers only a run that ended too early; a missing context was already logged when the setup was
// opened.
int RenderSetup::ScreenshotStatus() const {
    if (!screenshotWanted) return 0;
    if (bridge && bridge->ScreenshotDone() && !bridge->ScreenshotFailed()) return 0;
    if (bridge && !bridge->ScreenshotDone())
        engine::Log::Error("Screenshot not written: the run ended before its frame");
    return 1;
}

std::unique_ptr<RenderSetup> OpenRenderSetup(const Options& options) {
    auto setup = std::make_unique<RenderSetup>();
    const RenderMode wanted = ChooseRenderMode(options);
    // Recorded before anything can fail, so that a fall back to headless still ends with a failure
    // status.
    setup->screenshotWanted = wanted == RenderMode::Screenshot;
    engine::WindowDesc desc;
    desc.width = options.screenWidth;
    desc.height = options.screenHeight;
    if (wanted == RenderMode::Window && !options.screenGiven) {
        // The game is a portrait phone game: half the virtual phone screen fits a desktop.
        desc.width = options.screenWidth / 2;
        desc.height = options.screenHeight / 2;
    }
    bool headless = wanted == RenderMode::Headless;
    if (wanted == RenderMode::Screenshot) {
        desc.resizable = false;
        // The hint must be set before the context is opened, because SDL chooses its driver when
        // video starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (wanted == RenderMode::Window) {
        std::string why;
        if (!DisplayAvailable(why)) {
            engine::Log::Warning("No window (" + why + "); running headless");
            headless = true;
        }
    }
    setup->context = engine::OpenRenderContext(desc, headless);
    // Covers both a headless run that was asked for and a context that could not be opened. The
    // setup returned here has no bridge and no interface drawer, so callers must test for them.
    if (setup->context.IsHeadless()) {
        setup->mode = RenderMode::Headless;
        if (wanted == RenderMode::Screenshot)
            engine::Log::Error("Screenshot not possible: no offscreen OpenGL 3.3");
        return setup;
    }
    setup->mode = wanted;
    // Only a window follows real time; a screenshot run keeps the clock already in place.
    if (wanted == RenderMode::Window) engine::Time::SetClock(std::make_unique<engine::SteadyClock>());
    setup->ApplyDrawableSize();
    setup->bridge = std::make_unique<engine::RenderBridge>(setup->context);
    setup->bridge->Install();
    // Entity render meshes carry the spawners' material ids.
    setup->bridge->SetMaterialSource([](std::uint32_t id) { return SpawnMaterials::Shared(id); });
    setup->interfaceDrawer = std::make_unique<engine::InterfaceDrawer>(*setup->context.renderer);
    // The lambda keeps a plain pointer. The setup owns both the drawer and the bridge that holds
    // the lambda, so the drawer must not be replaced while the bridge still draws.
    engine::InterfaceDrawer* drawer = setup->interfaceDrawer.get();
    setup->bridge->AddOverlayDrawer(
        [drawer](engine::Renderer&) { drawer->Draw(engine::Interface::CollectDrawList()); });
    // The grading look: a vignette that stays clear until a hit flashes its colour in.
    ColorGradingFeature& grading = ColorGradingFeature::Main();
    grading.settings.VignetteAmount = 0.45f;
    grading.settings.VignetteSoftness = 0.4f;
    grading.settings.VignetteColor = {0.0f, 0.0f, 0.0f, 0.0f};
    grading.Create();
    setup->bridge->AddOverlayDrawer([](engine::Renderer& r) { ColorGradingFeature::Main().AddRenderPasses(r); });
    if (wanted == RenderMode::Screenshot)
        setup->bridge->RequestScreenshot(options.screenshotPath, options.screenshotFrame);
    return setup;
}

// An explicit --frames comes first, and -1 means until quit. A screenshot run stops at its own
// frame, so --at-frame 5 plays 5 frames. If it fell back to headless, it plays the default
// headless length instead. RunProgram may replace the result for the bot and the firing range.
long long FramesToPlay(const Options& options, const RenderSetup& setup) {
    if (options.frames >= 0) return options.frames;
    if (setup.mode == RenderMode::Screenshot) return options.screenshotFrame;
    if (setup.mode == RenderMode::Window) return -1;
    return kDefaultHeadlessFrames;
}

}  // namespace app
