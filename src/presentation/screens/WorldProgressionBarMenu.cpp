#include "presentation/screens/WorldProgressionBarMenu.h"

#include "engine/render/SpriteSource.h"
#include "flow/level/LevelController.h"
#include "flow/levels/WorldData.h"
#include "presentation/screens/RewardedOffer.h"

namespace Menus {

void WorldProgressionBarMenu::OnShowStart() {
    Menu::OnShowStart();
    LevelController* level = SceneLevel();
    engine::Image* image = bossImage.Get();
    if (!image || !level || !level->CurrentWorld || level->CurrentWorld->bossPortrait.empty()) return;
    // A portrait that is not there (said once by the store) leaves the default picture.
    engine::SpritePixels pixels;
    if (engine::LoadSpritePixels(level->CurrentWorld->bossPortrait, pixels)) {
        image->sprite = level->CurrentWorld->bossPortrait;
        image->color = glm::vec4(1.0f);
    }
}

void WorldProgressionBarMenu::OnEnabled() {
    Menu::OnEnabled();
    if (engine::SceneObject* cross = bossCross.Get()) cross->SetActive(false);
    if (WorldProgressionBar* bar = progressionBar.Get())
        completion = engine::Subscribe(bar->OnProgressionComplete, [this] { ActivateBossCross(); });
}

void WorldProgressionBarMenu::OnDisabled() {
    completion.Reset();
    Menu::OnDisabled();
}

void WorldProgressionBarMenu::UpdateProgression(int previousLevel) {
    WorldProgressionBar* bar = progressionBar.Get();
    if (!bar || !bar->Data) return;
    bar->Data->CurrentStep = previousLevel;
    bar->UpdateProgression();
    bar->UpdateColors();
}

void WorldProgressionBarMenu::IncrementProgression() {
    WorldProgressionBar* bar = progressionBar.Get();
    if (!bar) return;
    bar->IncrementProgression();
    bar->UpdateColors();
}

void WorldProgressionBarMenu::ActivateBossCross() {
    if (engine::SceneObject* cross = bossCross.Get()) cross->SetActive(true);
}

}  // namespace Menus
