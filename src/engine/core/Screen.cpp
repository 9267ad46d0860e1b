/*
 * Holds one process-wide set of screen metrics, copied whole in and out under a mutex so that a
 * reader never sees a half-written set. Each getter takes its own copy; call Metrics() once when
 * several values must belong together.
 */
#include "engine/core/Screen.h"

#include <mutex>

namespace engine {
namespace {

std::mutex screenMutex;
ScreenMetrics current;

}  // namespace

ScreenMetrics Screen::Metrics() {
    std::lock_guard lock(screenMutex);
    return current;
}

int Screen::Width() {
    return Metrics().width;
}
int Screen::Height() {
    return Metrics().height;
}
float Screen::Dpi() {
    return Metrics().dpi;
}
int Screen::NativeWidth() {
    return Metrics().nativeWidth;
}
int Screen::NativeHeight() {
    return Metrics().nativeHeight;
}
ScreenRect Screen::SafeArea() {
    return Metrics().safeArea;
}

void Screen::SetMetrics(const ScreenMetrics& metrics) {
    std::lock_guard lock(screenMutex);
    current = metrics;
}

void Screen::SetVirtual(int width, int height, float dpi) {
    ScreenMetrics metrics;
    metrics.width = width;
    metrics.height = height;
    metrics.dpi = dpi;
    metrics.nativeWidth = width;
    metrics.nativeHeight = height;
    metrics.safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    // The lock is taken only in there, as std::mutex is not recursive.
    SetMetrics(metrics);
}

}  // namespace engine
