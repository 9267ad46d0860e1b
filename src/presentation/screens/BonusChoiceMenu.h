#pragma once
// The bonus card choice before a level: three cards that roll in 0.15 s apart, the free pick,
// a video button on each card for one more pick once the first is taken, a reroll for a video
// until the first pick, and continue after it. The cards' logic is the level driver's bonus
// generator; this screen draws it and turns presses into its calls.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/Menu.h"

class BonusGenerator;
class LevelController;
class GameplayBonus;
class StarGrading;

namespace Menus {

// One card's face: the offered card, and the same face again for the roll's passing cards.
struct BonusCardView {
    engine::Ref<engine::Image> bkg, titleBkg, icon;
    engine::Ref<engine::Text> title, description;
    engine::Ref<StarGrading> grading;

    void Setup(const GameplayBonus* bonus, int level, bool withDescription);
};

struct BonusSlotView {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::CanvasGroup> group;  // the card itself (hidden while it rolls or flies)
    engine::Ref<engine::Button> button;
    BonusCardView card;
    engine::Ref<engine::SceneObject> roll;
    engine::Ref<engine::CanvasGroup> rollGroup;
    BonusCardView rollCard;
    engine::Ref<engine::SceneObject> lockOverlay, rvPurchasePanel;
    engine::Ref<engine::SceneObject> flyer;  // the copy that flies to the target
    BonusCardView flyerCard;
    bool faceSet = false;
    const GameplayBonus* shownBonus = nullptr;
    int shownLevel = 0;
    int shownRollEntry = -1;
};

class BonusChoiceMenu : public CorvaneTools::Menus::Menu {
public:
    static constexpr int kSlotCount = 3;

    float bonusAppearingDelay = 0.15f;
    engine::Ref<engine::SceneObject> rerollButton, continueButton;
    engine::Ref<engine::SceneObject> endTarget;  // where chosen cards fly
    std::array<BonusSlotView, kSlotCount> slots;

    // The scene's level driver's generator; none between scenes.
    static BonusGenerator* Generator();
    // Path of card i's button (and of its video button) under the interface root.
    static std::string CardPath(int index);
    static std::string CardVideoPath(int index);
    static constexpr const char* kRerollPath = "bonusChoiceMenu/SafeArea/Hud/RerollButton";
    static constexpr const char* kContinuePath = "bonusChoiceMenu/SafeArea/Hud/ContinueButton";

    // Fills the menu with its elements and wires the fields and buttons.
    static void Build(BonusChoiceMenu& menu);

    void ShowReroll(bool value);
    void OnClickReroll();
    void RerollSkills();
    void FirstSelection();
    void OnClickContinue();
    void OnClickCard(int index);
    void OnClickRvPurchase(int index);
    // Brings the elements in line with the generator (every frame while shown).
    void Refresh();

protected:
    void OnShowStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    engine::SubscriptionToken selection{};
    engine::Ref<LevelController> subscribedLevel;  // the generator lives and dies with it
};

}  // namespace Menus
