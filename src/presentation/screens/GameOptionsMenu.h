#pragma once
// The options panel on the world map: a fold switch over sound, haptics and, where the privacy
// window applies, the consent button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/Menu.h"

class GameState;

namespace Menus {

class GameOptionsMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus

class OptionsPanelUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> foldingButtonPanel;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::SceneObject> rgpdButton;
    engine::Ref<engine::RectTransform> container;  // its children are the items; a vertical layout
    engine::Ref<engine::RectTransform> panelToScale;
    float baseItemSize = 90.0f;
    float baseOffset = 100.0f;

    bool isFolded() const;
    void FoldPanel(bool value);
    void OnClickTogglePanel();
    // baseItemSize n + spacing (n - 1) + paddings + baseOffset, n the active items.
    float PanelHeight() const;

protected:
    void OnEnabled() override;
};

class MuteSoundUI : public engine::Component {
public:
    GameState* gameState = nullptr;
    engine::Ref<engine::Toggle> toggle;

    void RefreshUI();
    void OnClickToggleSound();

protected:
    void OnEnabled() override { RefreshUI(); }
};

class EnableHapticUI : public engine::Component {
public:
    GameState* gameState = nullptr;
    engine::Ref<engine::Toggle> toggle;

    void RefreshUI();
    void OnClickToggleHaptics();

protected:
    void OnEnabled() override { RefreshUI(); }
};
