// The program's drawing set-up: the screenshot path through the offscreen driver, the
// fallback to headless without a display, and the window's event handling.
#include "app/RenderSetup.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/WindowRun.h"
#include "content/BattlefieldDressing.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

// The runtime, the render assets and the environment are shared by the whole process, so they are
// emptied before each test lest one test's scene show up in the next one's picture.
class RenderSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
        RenderEnvironment::Reset();
        // The process id keeps test programs that run at the same time out of each other's folder,
        // which TearDown deletes with everything in it.
        dir = std::filesystem::temp_directory_path() / ("holdline-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// Restores an environment variable when the scope ends.
class EnvScope {
public:
    explicit EnvScope(const char* name) : name(name) {
        // The value is copied because the pointer from getenv may stop being valid once the
        // variable changes. The flag tells a variable that was set but empty, restored as empty,
        // from one that was absent, which is removed again.
        if (const char* v = std::getenv(name)) old = v, had = true;
    }
    ~EnvScope() { had ? setenv(name, old.c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::string old;
    bool had = false;
};

TEST_F(RenderSetupTest, ScreenshotRunWritesTheFramesPicture) {
    app::Options options;
    options.screenWidth = 90;
    options.screenHeight = 160;
    options.screenshotPath = (dir / "shot.png").string();
    options.screenshotFrame = 3;
    content::BuildBattlefieldDressing();
    auto setup = app::OpenRenderSetup(options);
    ASSERT_EQ(setup->mode, app::RenderMode::Screenshot);
    EXPECT_EQ(Screen::Width(), 90);
    EXPECT_EQ(app::FramesToPlay(options, *setup), 3);
    // The picture is due at frame 3 and no --frames was given, so the run is just long enough to
    // reach it.
    EXPECT_EQ(app::PlayFrames(*setup, app::FramesToPlay(options, *setup)), 3);
    EXPECT_EQ(setup->ScreenshotStatus(), 0);
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, which the byte offsets below rely on; n
    // receives the file's own channel count.
    unsigned char* pixels = stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // Row 2, column 45 of a picture 90 wide: pixel 225, byte 900. Index 0 is then red and index 2
    // blue.
    const unsigned char* top = pixels + (2 * 90 + 45) * 4;  // the sky: blue over red
    EXPECT_GT(top[2], top[0]);
    stbi_image_free(pixels);
}

TEST_F(RenderSetupTest, ScreenshotToAnUnwritablePlaceFailsTheRun) {
    app::Options options;
    options.screenWidth = 32;
    options.screenHeight = 32;
    // Only the outer folder exists, so the file cannot be created. The failure shows in the status
    // and in the log, not as an exception.
    options.screenshotPath = (dir / "missing-folder" / "shot.png").string();
    auto setup = app::OpenRenderSetup(options);
    ScopedLogCapture log;
    app::PlayFrames(*setup, 1);
    EXPECT_EQ(setup->ScreenshotStatus(), 1);
    EXPECT_GE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
}

TEST_F(RenderSetupTest, NoDisplayRunsHeadlessWithOneLine) {
    // The three scopes must be built before the unsetenv calls, since each one saves the value it
    // finds at construction.
    EnvScope a("DISPLAY"), b("WAYLAND_DISPLAY"), c("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    ScopedLogCapture log;
    auto setup = app::OpenRenderSetup(app::Options{});
    EXPECT_EQ(setup->mode, app::RenderMode::Headless);
    EXPECT_TRUE(setup->context.renderer->IsNull());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // With no frame count given, a headless run gets 600 frames, while the window run in the next
    // test gets -1.
    EXPECT_EQ(app::FramesToPlay(app::Options{}, *setup), 600);
}

TEST_F(RenderSetupTest, WindowTakesResizesAndQuitsOnTheQuitEvent) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window without a display server
    app::Options options;
    options.screenWidth = 200;
    options.screenHeight = 120;
    options.screenGiven = true;
    auto setup = app::OpenRenderSetup(options);
    ASSERT_EQ(setup->mode, app::RenderMode::Window);
    // -1 sets no limit: the window plays until something makes it quit.
    EXPECT_EQ(app::FramesToPlay(options, *setup), -1);
    EXPECT_EQ(Screen::Width(), 200);

    setup->context.window->SetSize(160, 100);
    // The resize events are drained through the program's own handler before Screen is compared
    // with the window.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) app::HandleWindowEvent(*setup, e);  // the resize event
    EXPECT_EQ(Screen::Width(), 160);
    EXPECT_EQ(Screen::Width(), setup->context.window->DrawableSize().x);
    EXPECT_EQ(Screen::Height(), setup->context.window->DrawableSize().y);

    // Paced: three frames take about three steps of 1/60 s.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app::PlayFrames(*setup, 3), 3);
    // Three steps of 1/60 s are 50 ms; 30 ms leaves room for a first frame that need not wait, yet
    // fails a loop that does not pace itself.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // There is no frame limit here, so only the quit event can end the call. The result 0 shows
    // that events are taken before a frame is played.
    EXPECT_EQ(app::PlayFrames(*setup, -1), 0);
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
