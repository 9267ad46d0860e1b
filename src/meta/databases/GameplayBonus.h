#pragma once
// Every card a choice, a boss reward, the chest room or a gift can show: the skill bonuses (one
// per SkillBonusType, their effect chosen by their class), the weapon cards with a price per
// weapon level, and the skin cards.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "foundation/pool/ObjectTemplate.h"
#include "meta/databases/GameEnums.h"

class PlayerBonus;

class GameplayBonus {
public:
    std::string icon;  // sprite name under Sprites/
    std::string title;
    std::string description;
    glm::vec4 titleBkgColor{0.2f, 0.3f, 0.6f, 1.0f};
    glm::vec4 bkgColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool oneTimeBonus = false;  // applied once, never recorded in the world run
    int moneyValue = 0;

    virtual ~GameplayBonus() = default;
    // withEffects: just chosen (feedback wanted); false when re-applied after a stats reset.
    virtual void BonusEffect(PlayerBonus& player, bool withEffects) const = 0;
    virtual bool IsWeapon() const = 0;
    virtual bool IsAlly() const = 0;
    virtual const std::string& GetIcon() const { return icon; }
    virtual const std::string& GetTitle() const { return title; }
    virtual int GetMoneyValue(int /*level*/) const { return moneyValue; }

    const std::string& Icon() const { return icon; }
    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    int MoneyValue() const { return moneyValue; }
};

// The effect a skill-bonus asset applies; the data file names it per entry.
enum class SkillBonusClass {
    AmmoBonus = 0,
    DamageBonus,
    HealBonus,
    ReloadBonus,
    CurrencyBonus,
    KnightAllyBonus,
    ArcherAllyBonus,
    GiantAllyBonus,
    BarrierAllyBonus,
    CanonTowerAllyBonus,
};
std::span<const engine::EnumName<SkillBonusClass>> EnumNames(SkillBonusClass);
// The class a type gets when its entry names none.
SkillBonusClass DefaultClassOf(SkillBonusType type);

class SkillBonus : public GameplayBonus {
public:
    SkillBonusType type = SkillBonusType::Ammo;
    SkillBonusClass bonusClass = SkillBonusClass::AmmoBonus;
    float damageBonusPercentage = 25.0f;
    float reloadSpeedPercentage = -25.0f;  // negative shortens reloads
    float healPercentage = 25.0f;
    int currencyAmount = 200;

    SkillBonus() = default;
    explicit SkillBonus(SkillBonusType t) : type(t), bonusClass(DefaultClassOf(t)) {}

    void BonusEffect(PlayerBonus& player, bool withEffects) const override;
    bool IsWeapon() const override { return false; }
    bool IsAlly() const override { return bonusClass >= SkillBonusClass::KnightAllyBonus; }
};

class WeaponBonus : public GameplayBonus {
public:
    struct Upgrade {
        int moneyValue = 0;
    };
    WeaponType weaponType = WeaponType::Cannon;
    std::vector<Upgrade> upgrades;  // price per weapon level
    int basePrice = 1000;

    // Entry 0 below the table, the last above it (logged); none for an empty table (logged).
    const Upgrade* GetUpgrade(int level) const;
    // An empty price table logs and answers moneyValue.
    int GetMoneyValue(int level) const override;
    void PrefillUpgrades();

    void BonusEffect(PlayerBonus& player, bool withEffects) const override;
    bool IsWeapon() const override { return true; }
    bool IsAlly() const override { return false; }
};

// The card of one skin: its weapon model and the projectile it swaps in (both may be empty).
class WeaponSkinBonus : public GameplayBonus {
public:
    WeaponSkin skin = WeaponSkin::CannonBase;
    TemplateRef skinTemplate;
    TemplateRef skinPreview;
    TemplateRef specificProjectile;

    WeaponSkinBonus() = default;
    explicit WeaponSkinBonus(WeaponSkin s) : skin(s) {}

    WeaponSkin Skin() const { return skin; }
    const TemplateRef& SkinTemplate() const { return skinTemplate; }
    const TemplateRef& SkinPreview() const { return skinPreview; }
    const TemplateRef& SpecificProjectile() const { return specificProjectile; }

    void BonusEffect(PlayerBonus& player, bool withEffects) const override;
    bool IsWeapon() const override { return false; }
    bool IsAlly() const override { return false; }
};
