#pragma once
// The SDL2 window with an OpenGL 3.3 core context. Create answers failure with a
// reason (no display, no GL 3.3) instead of crashing; the caller then runs headless.
// The frame loop paces; Present only swaps.
#include <memory>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowDesc {
    std::string title = "holdline";
    int width = 1280;   // pixels; 1..16384
    int height = 720;
    bool resizable = true;
    bool vsync = false;  // pacing belongs to the frame loop
};

class Window;

struct WindowCreateResult {
    std::unique_ptr<Window> window;  // null on failure
    std::string error;               // why, on failure
};

class Window {
public:
    static WindowCreateResult Create(const WindowDesc& desc);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels (follows resizes).
    glm::ivec2 DrawableSize() const;
    // Size in screen coordinates (differs from the drawable on high-density displays).
    glm::ivec2 WindowSize() const;
    // The display's dots per inch (0 when unknown) and its own resolution.
    float DisplayDpi() const;
    glm::ivec2 DisplaySize() const;
    void SetSize(int width, int height);
    // Feeds a window event; true when it was a resize.
    bool HandleEvent(const SDL_Event& event);
    void Present();

    const std::string& VideoDriver() const { return videoDriver; }
    const std::string& GlRendererName() const { return glRenderer; }
    int GlVersion() const { return glVersion; }  // 33, 45, ...
    // For the developer panels, which draw with their own backend on the same context.
    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }

private:
    Window() = default;

    SDL_Window* window = nullptr;  // owned; released in the destructor
    void* context = nullptr;       // SDL_GLContext
    std::string videoDriver;
    std::string glRenderer;
    int glVersion = 0;
};

}  // namespace engine
