/*
 * Hosts Dear ImGui panels on the window's SDL and OpenGL context, with its state in one Host
 * shared by the static methods. Open builds the ImGui context and both backends; until it
 * succeeds, and again after Close, ProcessEvent reports nothing captured and Draw returns at once.
 * The panel list does not depend on that state, so panels can be added or removed while closed.
 * Events passed to ProcessEvent before Draw are the input for the frame Draw builds.
 */
#include "engine/devui/DevUi.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

struct Host {
    bool open = false;
    Window* window = nullptr;
    int nextToken = 1;
    std::vector<std::pair<int, DevUi::Panel>> panels;
};

Host& TheHost() {
    static Host host;
    return host;
}

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
        default: return false;
    }
}

bool IsKeyboardEvent(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

}  // namespace

bool DevUi::Open(Window& window) {
    Host& host = TheHost();
    if (host.open) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // layouts are not kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Warning("Developer panels unavailable: the GL context refused Dear ImGui");
        ImGui::DestroyContext();
        return false;
    }
    // The phone screen is tall: the panels' text grows with it.
    const float scale = std::max(1.0f, static_cast<float>(window.DrawableSize().y) / 960.0f);
    // A drawable 2400 pixels high gives 2.5; at 960 or less the factor stays 1.0, so panels never
    // shrink.
    io.FontGlobalScale = scale;
    ImGui::GetStyle().ScaleAllSizes(scale);
    host.window = &window;
    host.open = true;
    return true;
}

bool DevUi::IsOpen() { return TheHost().open; }

void DevUi::Close() {
    Host& host = TheHost();
    if (!host.open) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    // The panel list and the token counter are left alone, so a later Open shows the same panels
    // again.
    host.open = false;
    host.window = nullptr;
}

bool DevUi::ProcessEvent(const SDL_Event& event) {
    if (!TheHost().open) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // Dear ImGui refreshes these flags in NewFrame, so the answer reflects the panels as of the
    // last drawn frame.
    if (IsPointerEvent(event)) return io.WantCaptureMouse;
    if (IsKeyboardEvent(event)) return io.WantCaptureKeyboard;
    return false;
}

int DevUi::AddPanel(Panel panel) {
    Host& host = TheHost();
    const int token = host.nextToken++;
    host.panels.emplace_back(token, std::move(panel));
    return token;
}

void DevUi::RemovePanel(int token) {
    std::erase_if(TheHost().panels, [token](const auto& entry) { return entry.first == token; });
}

void DevUi::Draw() {
    Host& host = TheHost();
    if (!host.open) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A panel may add or remove panels: run over a copy.
    const auto panels = host.panels;
    // A panel removed by an earlier one still runs this once, and one added here first runs next
    // frame.
    for (const auto& [token, panel] : panels) panel();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
