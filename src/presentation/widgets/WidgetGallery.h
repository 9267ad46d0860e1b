#pragma once
// A developer gallery: every value display and the placeholder HUD art on one portrait
// 1080 x 1920 canvas, laid out as a fight's HUD would be (health bar, timer and kill panels,
// crosshair, wave banner, nine weapon slots with reload fills, buttons, cards with stars, coin
// and key counters). Tests take its picture; the widget bench steps it.
//
// Feed() moves every value the way the game's events would: damage, the timer, kills, money,
// reloads.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "presentation/widgets/GaugeUI.h"
#include "presentation/widgets/NumberDisplays.h"
#include "presentation/widgets/StarGrading.h"
#include "presentation/widgets/TweenWidgets.h"

struct WidgetGallery {
    engine::SceneObject* root = nullptr;
    Tinkerkit::UI::GaugeUI* health = nullptr;
    Tinkerkit::UI::GaugeUI* timer = nullptr;
    IntDisplay* kills = nullptr;
    IntDisplay* money = nullptr;
    IntDisplay* keys = nullptr;
    std::vector<Tinkerkit::UI::GaugeUI*> gauges;  // health, timer, then one per weapon's reload
    std::vector<IntDisplay*> counters;           // kills, money, keys, then one magazine per weapon
    std::vector<engine::Image*> slots;           // the nine slot frames
    std::vector<StarGrading*> stars;
    ScaleTween* crosshairPulse = nullptr;
};

// Builds the gallery under canvas (a screen-space canvas on a 1080 x 1920 screen).
WidgetGallery BuildWidgetGallery(engine::SceneObject& canvas);

// One frame of made-up fight events: `frame` counts from 0.
void FeedWidgetGallery(WidgetGallery& gallery, int frame);
