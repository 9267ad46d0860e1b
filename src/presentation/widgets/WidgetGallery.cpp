/*
 * Builds a sample HUD in code and then steps it with invented values. Small local helpers create
 * positioned elements, pictures, labels, gauges and counters, and the builder combines them into
 * panels while collecting pointers to the parts that move. The feed function works only through
 * those pointers, so the order in which the builder fills the gauge, counter and slot lists is a
 * contract between the two. The pointers are plain ones into the scene, usable only while the
 * objects under the canvas live.
 */
#include "presentation/widgets/WidgetGallery.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "meta/databases/GameEnums.h"
#include "presentation/widgets/HudSprites.h"

namespace {

// An element with its lower-left corner at (x, y) of a 1080 x 1920 screen (or of its parent).
engine::SceneObject& Place(engine::SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors and pivot all at (0, 0) make the position the distance between the parent's
    // lower-left corner and the element's own, and the size delta the plain width and height.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({w, h});
    return object;
}

engine::Image& Sprite(engine::SceneObject& parent, const std::string& name, const char* sprite, float x, float y,
                      float w, float h, glm::vec4 color = glm::vec4(1.0f)) {
    auto& image = Place(parent, name, x, y, w, h).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // Pictures made here take no pointer hits, so an icon or frame laid over something else does
    // not catch them. Images added directly, such as the button backgrounds, keep the component's
    // default.
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& value, float x, float y,
                    float w, float h, float size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& text = Place(parent, name, x, y, w, h).AddComponent<engine::Text>();
    text.SetText(value);
    text.fontSize = size;
    text.alignment = alignment;
    return text;
}

// A gauge on `object`: a filled image it drives and, optionally, its value as text.
Tinkerkit::UI::GaugeUI& Gauge(engine::SceneObject& object, engine::Image& fill, engine::Text* text,
                              const char* formatting) {
    // The image becomes a filled one here, so callers can pass any plain sprite. With a null
    // `text` no GaugeText is added and `formatting` is unused, as for the weapon reloads.
    fill.type = engine::ImageType::Filled;
    auto& gauge = object.AddComponent<Tinkerkit::UI::GaugeUI>();
    gauge.fillBar = fill;
    if (text != nullptr) {
        auto& label = object.AddComponent<Tinkerkit::UI::GaugeText>();
        label.text = *text;
        label.formatting = formatting;
    }
    return gauge;
}

IntDisplay& Counter(engine::Text& text, const char* format) {
    // The display sits on the label's own object, so a counter needs no object besides its text.
    auto& display = text.Host().AddComponent<IntDisplay>();
    display.TxtDisplay = text;
    display.TextFormat = format;
    return display;
}

constexpr glm::vec4 kHealthRed{0.9f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kReloadBlue{0.3f, 0.7f, 1.0f, 0.8f};
constexpr glm::vec4 kBronze{0.85f, 0.5f, 0.25f, 1}, kSilver{0.8f, 0.85f, 0.95f, 1}, kGold{1.0f, 0.8f, 0.1f, 1};

}  // namespace

WidgetGallery BuildWidgetGallery(engine::SceneObject& canvas) {
    WidgetGallery g;
    engine::SceneObject& root = Place(canvas, "WidgetGallery", 0, 0, 1080, 1920);
    g.root = &root;

    // Health bar along the top, its value inside.
    engine::SceneObject& bar = Place(root, "HealthBar", 190, 1770, 700, 88);
    Sprite(bar, "Back", HudSprites::HealthBarBack, 0, 0, 700, 88);
    engine::Image& fill = Sprite(bar, "Fill", HudSprites::HealthBarFill, 0, 0, 700, 88, kHealthRed);
    Sprite(bar, "Frame", HudSprites::HealthBarFrame, 0, 0, 700, 88);
    Sprite(bar, "Heart", HudSprites::IconHeart, -50, -6, 100, 100);
    engine::Text& healthText = Label(bar, "Value", "", 0, 0, 700, 88, 44);
    // The 2500 in the format is literal text. It has to agree with the Init call below and with
    // the health arithmetic in the feed, or the label and the bar will tell different stories.
    g.health = &Gauge(bar, fill, &healthText, "{0} / 2500");
    g.health->Init(2500, 2500);

    // Timer and kill panels under it.
    engine::SceneObject& timer = Place(root, "Timer", 60, 1620, 300, 112);
    Sprite(timer, "Panel", HudSprites::TimerPanel, 0, 0, 300, 112);
    Sprite(timer, "Clock", HudSprites::IconClock, 10, 12, 88, 88);
    engine::Text& timeText = Label(timer, "Time", "", 100, 0, 190, 112, 52);
    engine::Image& timeFill = Sprite(timer, "Fill", HudSprites::ReloadFill, 100, 8, 190, 10, kReloadBlue);
    g.timer = &Gauge(timer, timeFill, &timeText, "{0} s");
    // Starts full at 60, the same number the feed counts down from.
    g.timer->Init(60, 60);

    engine::SceneObject& kills = Place(root, "Kills", 720, 1620, 300, 112);
    Sprite(kills, "Panel", HudSprites::KillPanel, 0, 0, 300, 112);
    Sprite(kills, "Skull", HudSprites::IconSkull, 10, 12, 88, 88);
    g.kills = &Counter(Label(kills, "Count", "", 100, 0, 190, 112, 52), "{0}");

    // Money and keys at the right edge.
    engine::SceneObject& purse = Place(root, "Purse", 760, 1480, 300, 100);
    Sprite(purse, "Coin", HudSprites::IconCoin, 0, 6, 88, 88);
    g.money = &Counter(Label(purse, "Money", "", 96, 0, 200, 100, 48, engine::TextAnchor::MiddleLeft), "{0}");
    // Money is the one counter set up for progressive updates; the feed therefore calls
    // ProgressiveUpdate after changing its Value, which it does not do for kills or keys.
    g.money->contract = true;
    g.money->useProgressiveUpdate = true;
    Sprite(purse, "Key", HudSprites::IconKey, 0, -100, 88, 88);
    // Placed at y = -100, below the purse's own rectangle, so the key row hangs under the coin
    // row. The feed keeps the value between 0 and 3 to suit the "/3".
    g.keys = &Counter(Label(purse, "Keys", "", 96, -100, 200, 100, 48, engine::TextAnchor::MiddleLeft), "{0}/3");

    // The wave banner and the crosshair in the middle.
    engine::SceneObject& banner = Place(root, "WaveBanner", 90, 1180, 900, 169);
    Sprite(banner, "Ribbon", HudSprites::WaveBanner, 0, 0, 900, 169);
    // The title mixes Chinese and Latin characters and a size tag in one label.
    Label(banner, "Title", "第 3 波 <size=60%>WAVE 3</size>", 0, 20, 900, 130, 72);
    engine::SceneObject& cross = Place(root, "Crosshair", 480, 960, 120, 120);
    auto& crossImage = cross.AddComponent<engine::Image>();
    crossImage.sprite = HudSprites::Crosshair;
    crossImage.raycastTarget = false;
    g.crosshairPulse = &cross.AddComponent<ScaleTween>();
    // `from` and `loop` keep their defaults, so the crosshair swings between 1.0 and 1.15 without
    // end, 0.4 s each way.
    g.crosshairPulse->to = 1.15f;
    g.crosshairPulse->duration = 0.4f;
    g.crosshairPulse->autoStart = true;

    // Two reward cards with star rows.
    for (int c = 0; c < 2; ++c) {
        // Cards are 256 wide and 330 apart: the first starts at x = 60 and ends at 316, the second
        // starts at 390.
        const float x = 60.0f + static_cast<float>(c) * 330.0f;
        engine::SceneObject& card = Place(root, "Card" + std::to_string(c), x, 560, 256, 352);
        Sprite(card, "Frame", c == 0 ? HudSprites::CardFrame : HudSprites::CardFrameGold, 0, 0, 256, 352);
        Label(card, "Name", c == 0 ? "Cannon" : "加农炮 <size=60%>+2</size>", 16, 268, 224, 64, 40);
        Sprite(card, "Icon", HudSprites::WeaponIcon(c == 0 ? WeaponType::Cannon : WeaponType::Nuke).c_str(), 48, 90,
               160, 160);
        engine::SceneObject& row = Place(card, "Stars", 18, 20, 220, 60);
        auto& grading = row.AddComponent<StarGrading>();
        // Colours and stars are both in place before SetGrade is called below.
        grading.gradingColors = {kBronze, kSilver, kGold};
        for (int s = 0; s < 5; ++s) {
            // Five stars of 44 fill the row's width of 220 exactly.
            engine::SceneObject& star = Place(row, "Star" + std::to_string(s), static_cast<float>(s) * 44.0f, 0, 44, 44);
            auto& frame = star.AddComponent<engine::Image>();
            frame.sprite = HudSprites::StarFrame;
            Sprite(star, "Inside", HudSprites::StarFill, 0, 0, 44, 44);
            grading.stars.push_back(star);
        }
        // The two grades cover both cases: 3 fits within the five stars, 7 goes beyond them.
        grading.SetGrade(c == 0 ? 3 : 7);
        g.stars.push_back(&grading);
    }

    // Buttons beside the cards.
    engine::SceneObject& start = Place(root, "StartButton", 720, 800, 300, 100);
    start.AddComponent<engine::Image>().sprite = HudSprites::ButtonGreen;
    Label(start, "Label", "开始 Start", 0, 8, 300, 92, 44);
    engine::SceneObject& triple = Place(root, "TripleButton", 720, 660, 300, 100);
    triple.AddComponent<engine::Image>().sprite = HudSprites::ButtonOrange;
    Label(triple, "Label", "x3 <size=60%>金币</size>", 0, 8, 300, 92, 44);

    // Nine weapon slots, three rows, each with its icon, reload fill and magazine.
    g.gauges = {g.health, g.timer};
    // These fixed entries must come first, two gauges and three counters, because the feed finds
    // weapon w at gauges[2 + w] and counters[3 + w].
    g.counters = {g.kills, g.money, g.keys};
    for (int w = 0; w < kWeaponTypeCount; ++w) {
        const auto weapon = static_cast<WeaponType>(w);
        // Columns run left to right and rows top to bottom, although y grows upward. Weapon 0
        // lands at (60, 380), weapon 4 at (390, 210) and weapon 8 at (720, 40).
        const float x = 60.0f + static_cast<float>(w % 3) * 330.0f, y = 40.0f + static_cast<float>(2 - w / 3) * 170.0f;
        engine::SceneObject& slot = Place(root, "Slot" + std::to_string(w), x, y, 150, 150);
        g.slots.push_back(&Sprite(slot, "Frame", w == 0 ? HudSprites::WeaponSlotSelected : HudSprites::WeaponSlot, 0, 0,
                                  150, 150));
        Sprite(slot, "Icon", HudSprites::WeaponIcon(weapon).c_str(), 15, 15, 120, 120);
        engine::Image& reload = Sprite(slot, "Reload", HudSprites::ReloadFill, 0, 0, 150, 150, kReloadBlue);
        reload.fillMethod = engine::FillMethod::Vertical;
        auto& gauge = Gauge(slot, reload, nullptr, "");
        // Starts empty with a maximum of 1, since the feed sends the reload as a fraction.
        gauge.Init(0, 1);
        g.gauges.push_back(&gauge);
        if (weapon == WeaponType::Nuke) {
            Sprite(slot, "Infinite", HudSprites::InfiniteAmmo, 160, 40, 96, 48);
            // The null entry keeps later weapons at their index; leaving it out would shift every
            // magazine after this one. The feed tests for it.
            g.counters.push_back(nullptr);
            continue;
        }
        g.counters.push_back(&Counter(Label(slot, "Magazine", "", 156, 40, 120, 60, 44), "{0}"));
    }
    return g;
}

// At frame 0 every condition holds, so all values are written on the first call. Health falls by
// 37 a step and wraps before reaching zero: 2463 at frame 20, 21 at frame 1340, then 2484 at frame
// 1360. A caller that skips frames misses the updates that fall on them.
void FeedWidgetGallery(WidgetGallery& g, int frame) {
    // Damage every 20 frames, the timer every second, a kill every 9 frames, money every 90.
    if (frame % 20 == 0) g.health->UpdateBar(2500.0f - static_cast<float>((frame / 20 * 37) % 2500));
    // Counts one second per 60 frames, from 60 down to 1, then back to 60.
    if (frame % 60 == 0) g.timer->UpdateBar(60.0f - static_cast<float>((frame / 60) % 60));
    if (frame % 9 == 0) g.kills->Value = frame / 9;
    if (frame % 90 == 0) {
        // Adds to the current value, so money depends on how often this runs; the other values
        // follow from `frame` alone.
        g.money->Value += 125;
        g.money->ProgressiveUpdate();
        g.keys->Value = (frame / 90) % 4;
    }
    for (std::size_t w = 0; w < g.slots.size(); ++w) {
        // Each slot has its own period and offset, so the reloads drift apart. Slot 0 repeats
        // after 60 frames and slot 8 after 196. Slot 2 at frame 72 is at (72 + 22) % 94 = 0, just
        // starting over.
        const int period = 60 + static_cast<int>(w) * 17;
        g.gauges[2 + w]->UpdateBar(static_cast<float>((frame + static_cast<int>(w) * 11) % period) /
                                   static_cast<float>(period));
        // Loses one round every 6 frames from 30 down to 0, then refills. Slot 2 at frame 60 shows
        // 30 - 12 = 18.
        if (IntDisplay* magazine = g.counters[3 + w]) magazine->Value = 30 - (frame / 6 + static_cast<int>(w)) % 31;
    }
}
