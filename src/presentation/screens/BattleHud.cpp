/*
 * Builds the battle HUD's widgets in code and hands references to them to their menus. Build calls
 * one builder per menu found in the list; most builders create a safe area, a scaled root inside
 * it and then panels laid out in units of a 1080 x 1920 portrait screen. ReferenceScale keeps
 * those units valid as the screen changes. StateLine goes the other way, reading the finished
 * widgets back into one line of text. Object names matter, since SlotPath spells out the hierarchy
 * made here.
 */
#include "presentation/screens/BattleHud.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/MenuList.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/menus/SafeArea.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/HealthBarMenu.h"
#include "presentation/screens/IntroMenu.h"
#include "presentation/screens/KillCountMenu.h"
#include "presentation/screens/TapToStartMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/WaveAnnounceMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "presentation/widgets/GaugeUI.h"
#include "presentation/widgets/HudSprites.h"

namespace BattleHud {
namespace {

struct Box {
    glm::vec2 anchor;  // where on the parent, 0..1, the pivot sits
    glm::vec2 pivot;
    glm::vec2 position;
    glm::vec2 size;
};

// Both anchors are the same point, so the size delta is the object's full size and does not depend
// on the parent's. The position is measured from that point to the pivot: anchor and pivot {0.5,
// 1} with y -40 puts the top edge 40 units below the parent's top.
engine::SceneObject& Place(engine::SceneObject& parent, const std::string& name, const Box& box) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(box.anchor, box.anchor);
    rect.SetPivot(box.pivot);
    rect.SetAnchoredPosition(box.position);
    rect.SetSizeDelta(box.size);
    return object;
}

}  // namespace

// Coordinates run from the parent's bottom-left corner to the child's bottom-left corner, with y
// upwards. Negative values and sizes beyond the parent are allowed, and the builders use them for
// overhanging parts.
engine::SceneObject& At(engine::SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    return Place(parent, name, {{0, 0}, {0, 0}, {x, y}, {w, h}});
}

namespace {

engine::Image& Sprite(engine::SceneObject& object, const char* sprite, glm::vec4 color = glm::vec4(1.0f)) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // Decoration must not swallow touches meant for the game or a button. An image that should
    // catch them has to turn this back on, as the weapon slot's frame does.
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::SceneObject& object, const std::string& value, float size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(value);
    text.fontSize = size;
    text.alignment = alignment;
    return text;
}

// Lays its children out in units of the 1080 x 1920 portrait screen, whatever the screen's
// size: scaled to fit, and stretched over its parent in those units.
class ReferenceScale : public engine::Component {
public:
    static constexpr float kWidth = 1080.0f, kHeight = 1920.0f;

    // Works in two steps: the smaller ratio becomes the scale, then the rect is enlarged or shrunk
    // so that after scaling it still covers the parent. On a 540 x 1200 screen the ratios are 0.5
    // and 0.625, so the scale is 0.5. A parent of that same size gives 1080 x 2400 units and a
    // delta of 540 x 1200, so the extra height becomes room for layout, not empty bars.
    void Apply() {
        auto* rect = Host().TryGetComponent<engine::RectTransform>();
        engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
        if (!parent) return;
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        const float scale = std::min(w / kWidth, h / kHeight);
        // Skips a screen reported with zero width or height, which would otherwise divide by zero
        // below.
        if (!(scale > 0.0f)) return;
        const glm::vec2 size = parent->RectSize();
        const glm::vec2 delta = size / scale - size;
        // Written only on a change, because this runs each late frame and a rewrite could make the
        // layout work for nothing. Exact comparison is enough, as unchanged inputs give the same
        // floats.
        if (Host().LocalScale().x != scale) Host().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        if (rect->SizeDelta() != delta) rect->SetSizeDelta(delta);
    }

protected:
    void OnEnabled() override { Apply(); }
    // Repeated each late frame to follow a rotation, a resize or a change of the parent's rect.
    void OnLateFrame() override { Apply(); }
};

engine::SceneObject& Scaled(engine::SceneObject& parent) {
    engine::SceneObject& scaled = engine::SceneObject::Create("Hud", parent);
    auto& rect = scaled.AddComponent<engine::RectTransform>();
    // Apply relies on these full-stretch anchors: only with them does the size delta mean the
    // difference from the parent's size. The centred pivot makes both the scaling and the added
    // size spread evenly to all sides.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    scaled.AddComponent<ReferenceScale>().Apply();
    return scaled;
}

// The menu's elements live inside its safe area.
engine::SceneObject& Safe(engine::Component& menu) {
    // The names SafeArea here and Hud in Scaled are part of the path SlotPath returns, so renaming
    // either must be matched there.
    engine::SceneObject& area = engine::SceneObject::Create("SafeArea", menu.Host());
    auto& rect = area.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    area.AddComponent<CorvaneTools::Menus::Utils::SafeArea>();
    return Scaled(area);
}

Tinkerkit::UI::GaugeUI& Gauge(engine::SceneObject& object, engine::Image& fill) {
    fill.type = engine::ImageType::Filled;
    auto& gauge = object.AddComponent<Tinkerkit::UI::GaugeUI>();
    gauge.fillBar = fill;
    gauge.smoothTime = 0.2f;
    return gauge;
}

constexpr glm::vec4 kHealthRed{0.9f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kReloadBlue{0.3f, 0.7f, 1.0f, 0.7f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kCrosshairWhite{1.0f, 1.0f, 1.0f, 1.0f};

void BuildHealthBar(Menus::HealthBarMenu& menu) {
    // The 30-unit shift makes up for the heart, which overhangs the bar by 60 on the left. The bar
    // spans -320 to 380 around the centre and the heart starts at -380, so together they are
    // centred.
    engine::SceneObject& bar = Place(Safe(menu), "HealthBar", {{0.5f, 1}, {0.5f, 1}, {30, -40}, {700, 88}});
    Sprite(At(bar, "Back", 0, 0, 700, 88), HudSprites::HealthBarBack);
    engine::Image& fill = Sprite(At(bar, "Fill", 0, 0, 700, 88), HudSprites::HealthBarFill, kHealthRed);
    Sprite(At(bar, "Frame", 0, 0, 700, 88), HudSprites::HealthBarFrame);
    Sprite(At(bar, "Heart", -60, -6, 100, 100), HudSprites::IconHeart);
    engine::Text& value = Label(At(bar, "Value", 0, 0, 700, 88), "", 44);
    auto& gauge = Gauge(bar, fill);
    auto& label = bar.AddComponent<Tinkerkit::UI::GaugeText>();
    label.text = value;
    label.formatting = "{0}";
    gauge.Init(2500, 2500);
    menu.healthGauge = gauge;
    menu.scaleAnim = &bar.AddComponent<ScaleTween>();
    menu.scaleAnim->to = 1.1f;
    menu.scaleAnim->duration = 0.15f;
}

void BuildTimer(Menus::TimerMenu& menu) {
    // Its top sits 160 below the safe area's top. The health bar ends at 40 + 88 = 128, which
    // leaves 32 units between them; the kill panel mirrors this on the right.
    engine::SceneObject& panel = Place(Safe(menu), "Timer", {{0, 1}, {0, 1}, {40, -160}, {300, 112}});
    Sprite(At(panel, "Panel", 0, 0, 300, 112), HudSprites::TimerPanel);
    Sprite(At(panel, "Clock", 10, 12, 88, 88), HudSprites::IconClock);
    menu.timer_txt = Label(At(panel, "Time", 100, 12, 190, 100), "0", 56);
    engine::Image& fill = Sprite(At(panel, "Fill", 100, 10, 180, 12), HudSprites::ReloadFill, kReloadBlue);
    menu.timerGauge = Gauge(panel, fill);
}

void BuildKillCount(Menus::KillCountMenu& menu) {
    engine::SceneObject& panel = Place(Safe(menu), "Kills", {{1, 1}, {1, 1}, {-40, -160}, {300, 112}});
    Sprite(At(panel, "Panel", 0, 0, 300, 112), HudSprites::KillPanel);
    Sprite(At(panel, "Skull", 10, 12, 88, 88), HudSprites::IconSkull);
    menu.killCount = Label(At(panel, "Count", 100, 0, 190, 112), Menus::KillCountMenu::FormatKills(0), 52);
}

void BuildCrosshair(Menus::CrosshairMenu& menu) {
    // Uses Scaled directly, without a safe area, so insets at one edge of the screen cannot push
    // the crosshair off the centre of the menu's rect.
    engine::SceneObject& cross = Place(Scaled(menu.Host()), "Crosshair", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120}});
    engine::Image& image = Sprite(cross, HudSprites::Crosshair, kCrosshairWhite);
    auto& dynamic = cross.AddComponent<DynamicCrosshair>();
    dynamic.crosshair = image;
    dynamic.defaultCrosshair = image.sprite;
    menu.crosshair = dynamic;
}

void BuildWaveBanner(Menus::WaveAnnounceMenu& menu) {
    engine::SceneObject& banner = Place(Safe(menu), "Banner", {{0.5f, 0.68f}, {0.5f, 0.5f}, {0, 0}, {900, 169}});
    Sprite(At(banner, "Ribbon", 0, 0, 900, 169), HudSprites::WaveBanner);
    menu.wave_txt = Label(At(banner, "Wave", 0, 30, 900, 120), "WAVE 1", 80);
    // The negative y hangs this line from -70 to 0, just below the ribbon.
    menu.prepare_txt = Label(At(banner, "Prepare", 0, -70, 900, 70), "准备迎敌 <size=60%>GET READY</size>", 48);
}

void BuildIntro(Menus::IntroMenu& menu) {
    engine::SceneObject& banner = Place(Safe(menu), "Banner", {{0.5f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {900, 360}});
    Sprite(At(banner, "Back", 0, 0, 900, 360), "", kDim);
    engine::SceneObject& title = At(banner, "Title", 0, 250, 900, 100);
    Label(title, "守住防线 <size=60%>HOLD THE LINE</size>", 64);
    engine::SceneObject& survive = At(banner, "Survive", 0, 170, 900, 70);
    Label(survive, "坚持 <size=70%>SURVIVE FOR</size>", 44);
    engine::SceneObject& time = At(banner, "Time", 0, 20, 900, 150);
    menu.timerText = Label(time, "60<size=60%>s</size>", 120);
    // The mover sits on the time label alone, so the number can travel while the two texts listed
    // below are handled separately.
    menu.timerMover = &time.AddComponent<MoveTo>();
    menu.timerMover->duration = 0.5f;
    menu.texts = {title, survive};
}

void BuildTapToStart(Menus::TapToStartMenu& menu) {
    engine::SceneObject& panel = Place(Safe(menu), "Prompt", {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {760, 160}});
    Sprite(At(panel, "Back", 0, 0, 760, 160), "", kDim);
    Label(At(panel, "Text", 0, 40, 760, 100), "点击开始", 72);
    Label(At(panel, "Latin", 0, 0, 760, 60), "<size=80%>TAP TO START</size>", 44);
}

void BuildWeaponChoice(Menus::WeaponChoiceMenu& menu) {
    engine::SceneObject& area = Safe(menu);
    // Far larger than the reference screen, so the dimming reaches past the safe area's edges. It
    // starts inactive.
    engine::SceneObject& bkg = Place(area, "TutoBkg", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 4000}});
    Sprite(bkg, "", kDim);
    bkg.SetActive(false);
    menu.tutoBkg = bkg;
    // Nine slots along the bottom, from the left in the run's order; the safe area keeps them
    // above the banner ad once it shows.
    constexpr float kSize = 112, kGap = 6;
    // The width is counted for nine slots: 9 * 112 + 8 * 6 = 1056. Starting at 12 the row ends at
    // 1068, inside the 1080 units. A change of size, gap or slot count has to keep that sum within
    // the width.
    engine::SceneObject& row = Place(area, "Slots", {{0, 0}, {0, 0}, {12, 40}, {9 * kSize + 8 * kGap, 220}});
    for (int i = 0; i < kSlotCount; ++i) {
        engine::SceneObject& slotObject = At(row, "Slot" + std::to_string(i), static_cast<float>(i) * (kSize + kGap),
                                             0, kSize, kSize);
        auto& group = slotObject.AddComponent<engine::CanvasGroup>();
        engine::Image& frame = Sprite(slotObject, HudSprites::WeaponSlot);
        // The button's clicks arrive through this image, and Sprite has just switched its raycasts
        // off.
        frame.raycastTarget = true;
        auto& button = slotObject.AddComponent<engine::Button>();

        engine::SceneObject& cardObject = At(slotObject, "Card", 0, 0, kSize, kSize);
        cardObject.AddComponent<engine::CanvasGroup>();
        auto& card = cardObject.AddComponent<WeaponChoiceCard>();
        card.icon = Sprite(At(cardObject, "Icon", 10, 10, kSize - 20, kSize - 20), "");
        engine::Image& reload = Sprite(At(cardObject, "Reload", 0, 0, kSize, kSize), HudSprites::ReloadFill, kReloadBlue);
        reload.type = engine::ImageType::Filled;
        reload.fillMethod = engine::FillMethod::Vertical;
        // Starts empty, so no reload is shown on a new slot.
        reload.fillAmount = 0.0f;
        card.fillCooldownImg = reload;
        card.selectedImage = Sprite(At(cardObject, "Selected", -6, -6, kSize + 12, kSize + 12),
                                    HudSprites::WeaponSlotSelected);
        card.selectedImage->SetEnabled(false);
        card.infiniteAmmo = Sprite(At(cardObject, "Infinite", 8, kSize - 4, kSize - 16, 48), HudSprites::InfiniteAmmo);
        // Shares the strip above the card with the infinite sign: both start at y 108, overlapping
        // the card's top by 4.
        engine::SceneObject& ammo = At(cardObject, "AmmoPanel", 0, kSize - 4, kSize, 56);
        card.ammoPanel = ammo;
        card.ammoTxt = Label(At(ammo, "Ammo", 0, 0, kSize, 56), "", 44);
        engine::SceneObject& fresh = At(cardObject, "New", 0, -40, kSize, 36);
        Label(fresh, "新 <size=70%>NEW</size>", 28);
        fresh.SetActive(false);
        card.newHighlight = fresh;

        engine::SceneObject& handObject = At(slotObject, "Tutorial", 0, kSize + 50, 260, 60);
        auto& handGroup = handObject.AddComponent<engine::CanvasGroup>();
        // Hidden by alpha while the object stays active, unlike the reloading message below.
        // Blocking is off so the unseen hint takes no touches.
        handGroup.alpha = 0.0f;
        handGroup.blocksRaycasts = false;
        Label(handObject, "点这里 <size=60%>TAP</size>", 40, engine::TextAnchor::MiddleLeft);
        auto& hand = handObject.AddComponent<WeaponTutorial>();
        hand.cGroup = handGroup;

        // Occupies the same place as the hint, 162 units up. At 260 wide it runs over the
        // neighbouring slots, which are 118 apart, hence the left alignment.
        engine::SceneObject& message = At(slotObject, "Reloading", 0, kSize + 50, 260, 56);
        Label(message, "装弹中 <size=60%>RELOADING</size>", 34, engine::TextAnchor::MiddleLeft);
        message.SetActive(false);

        auto& slot = slotObject.AddComponent<WeaponChoiceSlot>();
        slot.innerCard = card;
        slot.tutorial = hand;
        slot.button = button;
        slot.cGroup = group;
        slot.reloadingMessage = message;
        // The Ref lets a click that arrives after the slot is gone do nothing.
        button.onClick.Subscribe([ref = engine::Ref<WeaponChoiceSlot>(slot)] {
            if (WeaponChoiceSlot* s = ref.Get()) s->OnClick();
        });
        // Comes after the wiring above, so Setup finds the card, button and groups in place. The
        // null weapon leaves the slot without one until the run fills it.
        slot.Setup(nullptr, false, false);
        // Appended in creation order, so on an empty list the index matches the number in the
        // object's name.
        menu.weaponSlots.push_back(slot);
    }
}

}  // namespace

engine::SceneObject& ReferenceArea(engine::Component& menu) { return Safe(menu); }

std::string SlotPath(int index) { return "weaponChoiceMenu/SafeArea/Hud/Slots/Slot" + std::to_string(index); }

// Creates new objects on each call and does not look for existing ones, so call it once per list.
// Menus absent from the list are skipped.
void Build(const CorvaneTools::Menus::MenuList& list) {
    if (auto* m = list.HealthBarMenu()) BuildHealthBar(*m);
    if (auto* m = list.TimerMenu()) BuildTimer(*m);
    if (auto* m = list.KillCountMenu()) BuildKillCount(*m);
    if (auto* m = list.CrosshairMenu()) BuildCrosshair(*m);
    if (auto* m = list.WaveAnnounceMenu()) BuildWaveBanner(*m);
    if (auto* m = list.IntroMenu()) BuildIntro(*m);
    if (auto* m = list.TapToStartMenu()) BuildTapToStart(*m);
    if (auto* m = list.WeaponChoiceMenu()) BuildWeaponChoice(*m);
}

// Keeps the same five fields in the same order whatever is missing, with a dash for an unknown
// value. Timer, kills and weapon count only while their menu is displayed; health is read whenever
// the gauge exists.
std::string StateLine() {
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    if (!menus) return "health - timer - kills - weapon - magazine -";
    const CorvaneTools::Menus::MenuList& list = menus->MenuList();
    int health = -1;
    // Rounds to the nearest whole number: 1249.6 gives 1250. The initial -1 marks a missing gauge
    // and is printed as a dash.
    if (auto* bar = list.HealthBarMenu())
        if (auto* gauge = bar->healthGauge.Get()) health = static_cast<int>(gauge->CurrentValue() + 0.5f);
    std::string timer = "-", kills = "-", weapon = "-", magazine = "-";
    if (auto* t = list.TimerMenu(); t && t->IsDisplayed())
        if (auto* text = t->timer_txt.Get()) timer = text->GetText();
    if (auto* k = list.KillCountMenu(); k && k->IsDisplayed())
        if (auto* text = k->killCount.Get()) kills = text->GetText().substr(0, text->GetText().find(' '));
    if (auto* w = list.WeaponChoiceMenu(); w && w->IsDisplayed())
        if (WeaponChoiceSlot* slot = w->SelectedSlot()) {
            // Drops the first seven characters of the sprite name. The name must have at least
            // that many, since substr throws when the start lies past the end.
            weapon = HudSprites::WeaponIcon(slot->weaponType()).substr(7);
            if (WeaponChoiceCard* card = slot->innerCard.Get()) {
                if (card->hasInfiniteAmmo || !card->useAmmoCount)
                    magazine = "inf";
                else if (auto* text = card->ammoTxt.Get())
                    magazine = text->GetText();
            }
        }
    return "health " + (health < 0 ? std::string("-") : std::to_string(health)) + " timer " + timer + " kills " + kills + " weapon " + weapon +
           " magazine " + magazine;
}

}  // namespace BattleHud
