#pragma once
// The Dear ImGui host for the developer panels (console, tuning overlay). It draws over the
// rendered frame on the window's own GL context; headless it is never opened and the panels'
// logic runs without it. Main thread only.
#include <functional>

union SDL_Event;

namespace engine {

class Window;

class DevUi {
public:
    using Panel = std::function<void()>;

    // False (one line) when the context cannot take it; the game goes on without panels.
    static bool Open(Window& window);
    static bool IsOpen();
    static void Close();

    // Feeds one SDL event; true when a panel has the pointer or the keyboard and the game
    // should not see it.
    static bool ProcessEvent(const SDL_Event& event);

    // Panels are ImGui calls run every frame, in the order added.
    static int AddPanel(Panel panel);
    static void RemovePanel(int token);

    // One ImGui frame over what was rendered; nothing when not open.
    static void Draw();
};

}  // namespace engine
