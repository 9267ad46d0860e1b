#include "presentation/widgets/HudSprites.h"

namespace HudSprites {

std::string WeaponIcon(WeaponType weapon) {
    for (const auto& entry : EnumNames(weapon))
        if (entry.value == weapon) return std::string("Weapon_") + entry.name;
    return "Weapon_";
}

}  // namespace HudSprites
