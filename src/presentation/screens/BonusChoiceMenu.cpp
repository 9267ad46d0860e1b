/*
 * Builds the bonus card screen in code and keeps it in step with the level's BonusGenerator, which
 * holds the state of the slots. Build creates the objects and fills the views; after that OnFrame
 * advances the generator and Refresh copies each slot into its view. Presses travel the other way:
 * handlers call the generator, and the next Refresh shows the outcome. The first pick comes back
 * through OnBonusSelection, which swaps the reroll button for the continue button. The generator
 * is looked up through the scene's LevelController on each use, so every path copes with there
 * being none.
 */
#include "presentation/screens/BonusChoiceMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasure.h"
#include "flow/level/LevelController.h"
#include "meta/bonus/BonusGenerator.h"
#include "meta/databases/GameplayBonus.h"
#include "presentation/screens/BattleHud.h"
#include "presentation/widgets/HudSprites.h"
#include "presentation/widgets/StarGrading.h"
#include "services/ads/Monetizer.h"
#include "services/ads/RewardedDisplay.h"
#include "services/analytics/LevelAnalytics.h"

namespace Menus {
namespace {

using BattleHud::At;

// Card size and places, in the 1080 x 1920 reference units of the safe area (above the banner),
// lower-left corners; everything stays below the money and key counters at the top right.
constexpr float kCardW = 320.0f, kCardH = 440.0f, kCardY = 590.0f;
// Three 320-wide cards with equal 30-unit gaps and margins: 30 to 350, 380 to 700, 730 to 1050.
// Refresh also starts the flight from these values, so card and flyer stay aligned if they change.
constexpr float kCardX[BonusChoiceMenu::kSlotCount] = {30.0f, 380.0f, 730.0f};
constexpr glm::vec2 kTarget{540.0f, 1600.0f};
constexpr glm::vec4 kDescriptionColor{0.18f, 0.2f, 0.3f, 1.0f};
// The width must match the Description box made in Face (280), since Wrapped breaks the lines by
// this number and not by the box.
constexpr float kDescriptionSize = 27.0f, kDescriptionWidth = 280.0f;

// Returns the object's RectTransform, adding one if it has none, so callers can lay out a freshly
// created object without checking.
engine::RectTransform& Rect(engine::SceneObject& object) {
    auto* rect = object.TryGetComponent<engine::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::RectTransform>();
}

// Touch catching is off unless asked for, so decorative images don't take presses meant for what
// lies behind them.
engine::Image& Picture(engine::SceneObject& object, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f),
                       bool catchesTouches = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

engine::Text& Label(engine::SceneObject& object, const std::string& value, float size,
                    glm::vec4 color = glm::vec4(1.0f)) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(value);
    text.fontSize = size;
    text.color = color;
    return text;
}

// Greedy word wrap at the interface font's widths; the text component breaks only at "\n".
std::string Wrapped(const std::string& text, float size, float width) {
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        const std::string tried = line.empty() ? word : line + " " + word;
        // A break needs something already on the line, so a single word wider than the limit gets
        // a line of its own and is left uncut instead of producing an empty line first.
        if (!line.empty() && engine::InterfaceTextMeasure().Measure(tried, size).width > width) {
            out += line + "\n";
            line = word;
        } else {
            line = tried;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            flushWord();
            // A newline in the source text is kept even when the line is empty, so "a\n\nb" keeps
            // its blank line, while runs of spaces shrink to one.
            if (c == '\n') {
                out += line + "\n";
                line.clear();
            }
        } else {
            word += c;
        }
    }
    // The last word has no separator after it, so it must be flushed here or it would be lost.
    flushWord();
    return out + line;
}

// A card face: frame, title band, title, icon, and optionally stars and the effect text.
BonusCardView Face(engine::SceneObject& under, bool full) {
    BonusCardView view;
    // The frame takes touches on the full face alone; the roll and flyer faces let them through.
    view.bkg = Picture(engine::SceneObject::Create("Bkg", under), HudSprites::CardFrame, glm::vec4(1.0f), full);
    Rect(view.bkg.Get()->Host()).Stretch();
    engine::SceneObject& band = At(under, "TitleBkg", 20, 342, 280, 72);
    view.titleBkg = Picture(band, "");
    view.title = Label(At(band, "Title", 0, 0, 280, 72), "", 36);
    view.icon = Picture(At(under, "Icon", 80, 150, 160, 160), "");
    view.icon.Get()->preserveAspect = true;
    // The short face leaves grading and description unset. Setup checks each reference, so the
    // same call serves both kinds.
    if (!full) return view;
    engine::SceneObject& stars = At(under, "Stars", 60, 300, 200, 40);
    auto& grading = stars.AddComponent<StarGrading>();
    grading.gradingColors = {{0.85f, 0.55f, 0.25f, 1.0f}, {0.8f, 0.82f, 0.88f, 1.0f}, {1.0f, 0.82f, 0.2f, 1.0f}};
    // Five stars of 40 units fill the 200-wide box exactly. They are pushed left to right, and
    // StarGrading receives them in that order.
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& star = At(stars, "Star" + std::to_string(i), 40.0f * i, 0, 40, 40);
        Picture(star, HudSprites::StarFrame);
        Picture(At(star, "Fill", 0, 0, 40, 40), HudSprites::StarFill);
        grading.stars.push_back(&star);
    }
    view.grading = grading;
    view.description = Label(At(under, "Description", 20, 24, 280, 118), "", kDescriptionSize, kDescriptionColor);
    return view;
}

// A video button greys out while no rewarded video is ready.
engine::SceneObject& WideButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                const char* sprite, float x, float y, float w, float h, bool video) {
    engine::SceneObject& object = At(parent, name, x, y, w, h);
    Picture(object, sprite, glm::vec4(1.0f), true);
    Label(At(object, "Label", 0, 0, w, h), label, h * 0.36f);
    auto& button = object.AddComponent<engine::Button>();
    if (video) object.AddComponent<RewardedDisplay>().clickButton = &button;
    return object;
}

// Adds a handler that runs the action only while the menu reference still resolves. The object
// must already have a Button, because the lookup result is used without a check.
template <class Action>
void OnClick(engine::SceneObject& object, BonusChoiceMenu& menu, Action action) {
    engine::Ref<BonusChoiceMenu> ref = &menu;
    object.TryGetComponent<engine::Button>()->onClick.Subscribe([ref, action] {
        if (BonusChoiceMenu* m = ref.Get()) action(*m);
    });
}

}  // namespace

// Fills a face from a bonus, or gives it a blank look when there is none: white frame, grey band,
// no icon name, "?" as title and no description. The level matters for weapons alone; for other
// bonuses the stars are switched off.
void BonusCardView::Setup(const GameplayBonus* bonus, int level, bool withDescription) {
    if (engine::Image* image = bkg.Get()) image->color = bonus ? bonus->bkgColor : glm::vec4(1.0f);
    if (engine::Image* image = titleBkg.Get()) image->color = bonus ? bonus->titleBkgColor : glm::vec4(0.4f, 0.4f, 0.4f, 1.0f);
    if (engine::Image* image = icon.Get()) image->sprite = bonus ? bonus->GetIcon() : "";
    if (engine::Text* text = title.Get()) text->SetText(bonus ? bonus->GetTitle() : "?");
    if (engine::Text* text = description.Get())
        text->SetText(withDescription && bonus ? Wrapped(bonus->Description(), kDescriptionSize, kDescriptionWidth) : "");
    if (StarGrading* stars = grading.Get()) {
        const bool weapon = bonus && bonus->IsWeapon();
        stars->SetActive(weapon);
        if (weapon) stars->SetGrade(level);
    }
}

// The pointer leads into the LevelController itself, so it must not be kept beyond the call that
// asked for it.
BonusGenerator* BonusChoiceMenu::Generator() {
    LevelController* level = engine::FindFirst<LevelController>();
    return level ? &level->bonusGenerator : nullptr;
}

// The path has to match the object names given in Build: index 1 gives
// "bonusChoiceMenu/SafeArea/Hud/Card1". Renaming a card there breaks lookups made through this
// path.
std::string BonusChoiceMenu::CardPath(int index) {
    return "bonusChoiceMenu/SafeArea/Hud/Card" + std::to_string(index);
}

std::string BonusChoiceMenu::CardVideoPath(int index) { return CardPath(index) + "/Video"; }

void BonusChoiceMenu::Build(BonusChoiceMenu& menu) {
    // The field stays visible, dimmed, behind the cards.
    engine::SceneObject& backdrop = engine::SceneObject::Create("Backdrop", menu.Host());
    Rect(backdrop).Stretch();
    Picture(backdrop, "", {0.04f, 0.05f, 0.1f, 0.72f}, true);
    engine::SceneObject& area = BattleHud::ReferenceArea(menu);
    Label(At(area, "Heading", 0, 1150, 1080, 110), "Choose a bonus", 70);
    Label(At(area, "Hint", 0, 1090, 1080, 60), "<size=80%>First pick free - watch a video for more</size>", 36,
          {0.85f, 0.88f, 0.95f, 1.0f});
    for (int i = 0; i < kSlotCount; ++i) {
        BonusSlotView& view = menu.slots[static_cast<std::size_t>(i)];
        engine::SceneObject& card = At(area, "Card" + std::to_string(i), kCardX[i], kCardY, kCardW, kCardH);
        view.root = &card;
        view.button = &card.AddComponent<engine::Button>();
        OnClick(card, menu, [i](BonusChoiceMenu& m) { m.OnClickCard(i); });
        engine::SceneObject& face = engine::SceneObject::Create("Face", card);
        Rect(face).Stretch();
        // The group sits on Face and not on the card, so fading the face leaves the roll, the lock
        // and the video button, which are its siblings, untouched.
        view.group = &face.AddComponent<engine::CanvasGroup>();
        view.card = Face(face, true);
        engine::SceneObject& roll = engine::SceneObject::Create("Roll", card);
        Rect(roll).Stretch();
        view.roll = &roll;
        view.rollGroup = &roll.AddComponent<engine::CanvasGroup>();
        view.rollCard = Face(roll, false);
        engine::SceneObject& lock = engine::SceneObject::Create("Lock", card);
        Rect(lock).Stretch();
        Picture(lock, "", {0.08f, 0.08f, 0.1f, 0.75f}, true);
        Label(At(lock, "Label", 0, 180, kCardW, 80), "Locked", 44);
        lock.SetActive(false);
        view.lockOverlay = &lock;
        // Placed in the card's own coordinates: from -120 to -20, which is just under the card's
        // lower edge.
        engine::SceneObject& video =
            WideButton(card, "Video", "+1 pick (video)", HudSprites::ButtonOrange, 10, -120, kCardW - 20, 100, true);
        OnClick(video, menu, [i](BonusChoiceMenu& m) { m.OnClickRvPurchase(i); });
        video.SetActive(false);
        view.rvPurchasePanel = &video;
        engine::SceneObject& flyer = At(area, "Flyer" + std::to_string(i), 0, 0, kCardW, kCardH);
        // A centred pivot makes the anchored position the middle of the flyer, as the flight in
        // Refresh expects, and lets it shrink around its centre.
        Rect(flyer).SetPivot({0.5f, 0.5f});
        view.flyerCard = Face(flyer, false);
        flyer.SetActive(false);
        view.flyer = &flyer;
    }
    engine::SceneObject& reroll = WideButton(area, "RerollButton", "Reroll (video)", HudSprites::ButtonBlue, 240, 275, 600, 140, true);
    OnClick(reroll, menu, [](BonusChoiceMenu& m) { m.OnClickReroll(); });
    menu.rerollButton = &reroll;
    // Overlaps the reroll button's area, so the two must not be active together; OnShowStart and
    // FirstSelection switch them in opposite directions.
    engine::SceneObject& next = WideButton(area, "ContinueButton", "Continue", HudSprites::ButtonGreen, 290, 270, 500, 150, false);
    OnClick(next, menu, [](BonusChoiceMenu& m) { m.OnClickContinue(); });
    next.SetActive(false);
    menu.continueButton = &next;
    // Shifted by half its size so that the 100-unit marker is centred on kTarget. The flight
    // itself reads kTarget and not this object, so moving the marker alone doesn't change where
    // cards land.
    menu.endTarget = &At(area, "Target", kTarget.x - 50.0f, kTarget.y - 50.0f, 100, 100);
}

void BonusChoiceMenu::ShowReroll(bool value) {
    if (engine::SceneObject* button = rerollButton.Get()) button->SetActive(value);
}

void BonusChoiceMenu::OnClickReroll() {
    BonusGenerator* generator = Generator();
    // Checked before the video starts, so nobody watches one for a reroll that a pick has already
    // ruled out. RerollSkills checks again when the video is over.
    if (!generator || !generator->Running() || generator->SelectionCount() > 0) return;
    engine::Ref<BonusChoiceMenu> self = this;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::RerollSkillBonus, [self] {
        if (BonusChoiceMenu* m = self.Get()) m->RerollSkills();
    });
}

void BonusChoiceMenu::RerollSkills() {
    BonusGenerator* generator = Generator();
    // A pick made while the video ran keeps its cards.
    if (!generator || !generator->Running() || generator->SelectionCount() > 0) return;
    // Zero delay: the new cards start together, without the stagger used when the screen opens.
    generator->SetBonusForEachSlot(0.0f);
}

// Runs on the generator's selection event. From here on RerollSkills would refuse anyway, so its
// button makes way for the continue button.
void BonusChoiceMenu::FirstSelection() {
    if (engine::SceneObject* button = continueButton.Get()) button->SetActive(true);
    ShowReroll(false);
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::RerollSkillBonus, AdsStatus::Proposed);
}

void BonusChoiceMenu::OnClickContinue() {
    if (BonusGenerator* generator = Generator()) generator->Continue();
}

void BonusChoiceMenu::OnClickCard(int index) {
    if (BonusGenerator* generator = Generator()) generator->OnClickBonus(index);
}

void BonusChoiceMenu::OnClickRvPurchase(int index) {
    if (BonusGenerator* generator = Generator()) generator->OnClickRvPurchase(index);
}

void BonusChoiceMenu::OnShowStart() {
    // The slots are filled before Refresh below, so the first drawn state already belongs to this
    // round.
    if (BonusGenerator* generator = Generator()) generator->SetBonusForEachSlot(bonusAppearingDelay);
    ShowReroll(true);
    if (engine::SceneObject* button = continueButton.Get()) button->SetActive(false);
    // Forces a full Setup even if a slot holds the same bonus and level as the last time the
    // screen was open.
    for (BonusSlotView& view : slots) view.faceSet = false;
    Refresh();
}

void BonusChoiceMenu::OnEnabled() {
    LevelController* level = engine::FindFirst<LevelController>();
    if (!level) return;
    // Remembered so that OnDisabled unsubscribes from the level that issued the token, even if a
    // search would by then find a different one.
    subscribedLevel = level;
    engine::Ref<BonusChoiceMenu> self = this;
    selection = level->bonusGenerator.OnBonusSelection.Subscribe([self] {
        if (BonusChoiceMenu* m = self.Get()) m->FirstSelection();
    });
}

void BonusChoiceMenu::OnDisabled() {
    if (LevelController* level = subscribedLevel.Get()) level->bonusGenerator.OnBonusSelection.Unsubscribe(selection);
    subscribedLevel = nullptr;
}

void BonusChoiceMenu::OnFrame() {
    // The tick comes first so that Refresh draws the slots at the new time and not one frame
    // behind.
    if (BonusGenerator* generator = Generator()) generator->Tick(engine::Time::DeltaTime());
    Refresh();
}

void BonusChoiceMenu::Refresh() {
    const BonusGenerator* generator = Generator();
    if (!generator) return;
    // Read once, so that the three slots are drawn for the same moment.
    const float now = generator->Now();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The same index is used on both sides, so the generator needs at least kSlotCount slots.
        const BonusSlot& slot = generator->bonusSlots[i];
        BonusSlotView& view = slots[i];
        // Setup measures and wraps text, so it runs only when the bonus or level differs from what
        // is on display.
        if (!view.faceSet || view.shownBonus != slot.currentBonus || view.shownLevel != slot.level) {
            view.card.Setup(slot.currentBonus, slot.level, true);
            view.flyerCard.Setup(slot.currentBonus, slot.level, false);
            view.faceSet = true;
            view.shownBonus = slot.currentBonus;
            view.shownLevel = slot.level;
            // No entry has this index, so the next roll sets its face afresh even if it stops at
            // the same number as before.
            view.shownRollEntry = -1;
        }
        const bool revealed = slot.Revealed(now);
        // A shown slot displays either its face or its roll, split by revealed; a slot that isn't
        // shown displays neither.
        if (engine::CanvasGroup* group = view.group.Get()) group->alpha = slot.shown && revealed ? 1.0f : 0.0f;
        if (engine::SceneObject* roll = view.roll.Get()) roll->SetActive(slot.shown && !revealed);
        if (slot.shown && !revealed && !slot.roll.empty()) {
            // Bottom of the roll first, the offered card (the first entry) at the top.
            const float position = slot.RollPosition(now);
            const int last = static_cast<int>(slot.roll.size()) - 1;
            // With five entries last is 4: position 0 gives entry 4, 0.5 gives entry 2 and 1 gives
            // entry 0, the offered card. The clamp keeps the index valid if the position strays
            // outside 0 to 1.
            const int entry = std::clamp(static_cast<int>(std::lround((1.0f - position) * last)), 0, last);
            if (entry != view.shownRollEntry) {
                view.rollCard.Setup(slot.roll[static_cast<std::size_t>(entry)], 0, false);
                view.shownRollEntry = entry;
            }
        }
        if (engine::Button* button = view.button.Get()) button->interactable = slot.buttonEnabled;
        if (engine::SceneObject* lock = view.lockOverlay.Get()) lock->SetActive(slot.locked);
        if (engine::SceneObject* panel = view.rvPurchasePanel.Get()) panel->SetActive(slot.rvPurchasePanel);
        // The chosen card's copy squeezes, then flies to the target and shrinks.
        engine::SceneObject* flyer = view.flyer.Get();
        const std::optional<float> flight = slot.FlightProgress(now);
        // The rest of the loop body deals with the flyer alone; a step added below this point
        // would be skipped for slots without a flight.
        if (!flyer) continue;
        flyer->SetActive(flight && *flight < 1.0f);
        if (!flight || *flight >= 1.0f) continue;
        const glm::vec2 from{kCardX[i] + kCardW * 0.5f, kCardY + kCardH * 0.5f};
        float scale = 1.0f;
        glm::vec2 at = from;
        // Negative progress is the squeeze before take-off. As it rises from minus the ratio to 0,
        // squeeze runs from 0 to 1, and the sine takes the scale from 1 down to 0.9 halfway and
        // back to 1, so the flight starts without a jump.
        if (*flight < 0.0f) {
            const float squeeze = 1.0f + *flight / (2.0f * BonusGenerator::kSqueezeDuration / BonusGenerator::kFlightDuration);
            scale = 1.0f - 0.1f * std::sin(squeeze * 3.14159265f);
        } else {
            // Fast at first, then slowing. For card 0, which starts at (190, 810), t = 0.5 covers
            // 0.75 of the way, giving (452.5, 1402.5), while the scale is still about 0.89.
            const float t = *flight;
            at = from + (kTarget - from) * (1.0f - (1.0f - t) * (1.0f - t));
            scale = 1.0f - 0.85f * t * t * t;  // cubic in, down to 0.15
        }
        Rect(*flyer).SetAnchoredPosition(at);
        flyer->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

}  // namespace Menus
