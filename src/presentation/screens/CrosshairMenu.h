/*
 * Keeps the crosshair image apart from the menu that shows it: the menu passes sprite and colour
 * on to the component, which holds the image, the weapon reference and the pulse tween.
 */
#pragma once
// The crosshair: the equipped weapon's sprite, pulsing at each shot.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"
#include "presentation/screens/HudLink.h"

class PlayerWeapon;

class DynamicCrosshair : public engine::Component {
public:
    engine::Ref<engine::Image> crosshair;
    std::string defaultCrosshair;
    engine::Ref<PlayerWeapon> playerWeapon;
    float pulseScale = 1.1f;
    float pulseDuration = 0.1f;
    engine::Tween pulseTween;

    // No sprite hides the crosshair (alpha 0) and keeps the sprite it had.
    void UpdateCrosshair(const std::string* sprite, std::optional<glm::vec4> color = std::nullopt);
    void Pulse();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Links to weapon events. A HudLink can be moved while the vector grows, but its move
    // assignment is deleted, so clear() compiles and erase() does not.
    std::vector<Menus::HudLink> fires;
};

namespace Menus {

class CrosshairMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<DynamicCrosshair> crosshair;

    void UpdateCrosshair(const std::string* sprite, std::optional<glm::vec4> color = std::nullopt) {
        // With no component behind the reference the call does nothing, and nothing is kept for
        // later.
        if (DynamicCrosshair* c = crosshair.Get()) c->UpdateCrosshair(sprite, color);
    }
};

}  // namespace Menus
