/*
 * Pairs a window with the GL renderer, or no window with the null renderer, so the presence of a
 * window alone decides where the frame size comes from and whether Present swaps.
 */
#include "engine/render/RenderContext.h"

#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {

RenderContext OpenRenderContext(const WindowDesc& desc, bool headless) {
    RenderContext context;
    context.headlessSize = {desc.width, desc.height};
    if (!headless) {
        WindowCreateResult created = Window::Create(desc);
        if (created.window) {
            GlRenderer::CreateResult gl = GlRenderer::Create(*created.window);
            if (gl.renderer) {
                context.window = std::move(created.window);
                context.renderer = std::move(gl.renderer);
                return context;
            }
            // Carries the renderer's reason into the shared warning below; the window that was
            // opened is destroyed when created goes out of scope.
            created.error = gl.error;
        }
        Log::Warning("No window (" + created.error + "); running headless");
    }
    context.renderer = std::make_unique<NullRenderer>();
    return context;
}

void RenderContext::BeginFrame() {
    renderer->BeginFrame(window ? window->DrawableSize() : headlessSize);
}

void RenderContext::Present() {
    if (window) window->Present();
}

}  // namespace engine
