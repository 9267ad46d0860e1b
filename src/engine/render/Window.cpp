#include <epoxy/gl.h>

#include "engine/render/Window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

// Mesa keeps a few driver allocations until exit and SDL unloads the driver first, so
// LeakSanitizer reports them from an unknown module. Sanitizer builds pin the driver
// libraries so their names stay on the stacks, and suppress leaks inside them.
extern "C" const char* __lsan_default_suppressions() {
    // The x11 path (xvfb) also asks D-Bus for the screen saver and keeps its buffers.
    return "leak:libEGL_mesa\nleak:swrast_dri\nleak:libglapi\nleak:libLLVM\nleak:libgallium\nleak:libdbus\n";
}

// Loading the GL driver grows the main thread's table of thread-local blocks; the sanitizer's
// copy keeps pointing at the old, freed table and its exit-time leak scan read whatever was
// later allocated there (sound samples, once) as block addresses and crashed. Leak checks
// need not follow dynamic thread-local blocks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {
void PinGlDriver() {
    static const bool pinned = [] {
        for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
}
}  // namespace
#else
namespace {
void PinGlDriver() {}
}  // namespace
#endif

namespace engine {

WindowCreateResult Window::Create(const WindowDesc& desc) {
    WindowCreateResult result;
    PinGlDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = std::string("cannot open a display: ") + SDL_GetError();
        return result;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->videoDriver = driver ? driver : "";

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    const int width = std::clamp(desc.width, 1, 16384);
    const int height = std::clamp(desc.height, 1, 16384);
    w->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window) {
        result.error = std::string("cannot open a window: ") + SDL_GetError();
        return result;  // the destructor quits the video subsystem
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        result.error = std::string("OpenGL 3.3 core is not available: ") + SDL_GetError();
        return result;
    }
    if (SDL_GL_MakeCurrent(w->window, w->context) != 0) {
        result.error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return result;
    }
    w->glVersion = epoxy_gl_version();
    if (w->glVersion < 33 || epoxy_is_desktop_gl() == 0) {
        result.error = "OpenGL 3.3 core is not available: the context reports version " +
                       std::to_string(w->glVersion / 10) + "." + std::to_string(w->glVersion % 10);
        return result;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->glRenderer = name ? name : "";
    SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
    Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) + " on " + w->videoDriver +
              ", OpenGL " + std::to_string(w->glVersion / 10) + "." + std::to_string(w->glVersion % 10) + " (" +
              w->glRenderer + ")");
    result.window = std::move(w);
    return result;
}

Window::~Window() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

float Window::DisplayDpi() const {
    float ddpi = 0.0f;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0.0f;
    return ddpi;
}

glm::ivec2 Window::DisplaySize() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return DrawableSize();
    return {mode.w, mode.h};
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window, std::clamp(width, 1, 16384), std::clamp(height, 1, 16384));
}

bool Window::HandleEvent(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window) &&
           (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED);
}

void Window::Present() { SDL_GL_SwapWindow(window); }

}  // namespace engine
