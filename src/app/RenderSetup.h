#pragma once
// What the program draws with. A window when a display is there; SDL's offscreen driver
// for --screenshot (no X server); otherwise the null renderer and no drawing at all.
// Any failure to open a window or GL 3.3 is one log line and a headless run.
#include <memory>

#include "app/CommandLine.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderBridge.h"
#include "engine/render/RenderContext.h"

namespace app {

enum class RenderMode { Headless, Window, Screenshot };

// Headless when asked, screenshot when asked, else a window.
RenderMode ChooseRenderMode(const Options& options);

class RenderSetup {
public:
    RenderMode mode = RenderMode::Headless;  // what was actually opened
    bool screenshotWanted = false;
    engine::RenderContext context;
    std::unique_ptr<engine::RenderBridge> bridge;              // null when headless
    std::unique_ptr<engine::InterfaceDrawer> interfaceDrawer;  // draws the interface tree on top

    bool IsWindowed() const { return mode == RenderMode::Window; }
    // Screen metrics and input sizes from the drawable; called at start and on every resize.
    void ApplyDrawableSize();
    // Screenshot runs: 0 when the PNG was written, 1 otherwise (with one line). Others: 0.
    int ScreenshotStatus() const;
};

// Opens the window or offscreen context, sets the screen metrics, the steady clock for a
// window, the render bridge in the Render phase and the interface drawing. Never null.
std::unique_ptr<RenderSetup> OpenRenderSetup(const Options& options);

// How many frames to play: --frames, else the screenshot's frame, else until quit in a
// window (-1), else the default headless length.
long long FramesToPlay(const Options& options, const RenderSetup& setup);

}  // namespace app
