#pragma once
// Opens the window and the GL renderer, or falls back to the null renderer with one
// clear log line when there is no display or no OpenGL 3.3. The renderer is never null.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

struct RenderContext {
    // Declared before the renderer so it is destroyed after it: GL objects need the context.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;

    bool IsHeadless() const { return window == nullptr; }
    // Starts a frame at the window's current size (headless: the requested size).
    void BeginFrame();
    void Present();

    glm::ivec2 headlessSize{1280, 720};
};

// headless = true never touches SDL video.
RenderContext OpenRenderContext(const WindowDesc& desc, bool headless);

}  // namespace engine
