#pragma once
// Screen metrics as the game reads them. Headless runs use a virtual phone screen
// (1080 x 1920 at 400 DPI by default); the window code sets the real values.
#include "engine/core/Rect.h"

namespace engine {

using ScreenRect = Rect;

struct ScreenMetrics {
    int width = 1080;  // pixels of the game's drawing surface
    int height = 1920;
    float dpi = 400.0f;      // 0 when unknown
    int nativeWidth = 1080;  // the display's own resolution
    int nativeHeight = 1920;
    ScreenRect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};  // pixels, origin bottom-left
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static int NativeWidth();
    static int NativeHeight();
    static ScreenRect SafeArea();
    static ScreenMetrics Metrics();

    // For the window code: the whole set at once.
    static void SetMetrics(const ScreenMetrics& metrics);
    // For headless runs: a virtual screen of that size, native size equal, safe area whole.
    static void SetVirtual(int width, int height, float dpi = 400.0f);
};

}  // namespace engine
