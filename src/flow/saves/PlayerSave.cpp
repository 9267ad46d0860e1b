/*
 * Keeps the player's profile consistent while money, weapons, skins and bonuses change, and
 * repairs it after a load. Gains, payments and multiplications report to analytics with the old
 * balance, store through SetMoney, then raise OnCurrencyUpdate through MoneyChanged. Weapon
 * methods work on one record per weapon type, found by GetWeaponItemByType. OnAfterLoad runs the
 * repair passes in a fixed order, since later passes rely on the lists the earlier ones leave.
 * Methods that consult GameDataBase do without it when there is no instance.
 */
#include "flow/saves/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "foundation/utils/Haptics.h"
#include "meta/databases/GameDataBase.h"
#include "services/analytics/LevelAnalytics.h"

using CorvaneTools::Emberlinks::Emberlink;

namespace {

// Pairs each location with its text; a value added to the enum needs a row here as well.
constexpr engine::EnumName<PlayerSave::EconomyLocation> kEconomyLocations[] = {
    {PlayerSave::EconomyLocation::Undefined, "Undefined"},
    {PlayerSave::EconomyLocation::SkillEarning, "SkillEarning"},
    {PlayerSave::EconomyLocation::RvMoneyEarning, "RvMoneyEarning"},
    {PlayerSave::EconomyLocation::LevelVictoryEarning, "LevelVictoryEarning"},
    {PlayerSave::EconomyLocation::BossRewardPurchase, "BossRewardPurchase"},
    {PlayerSave::EconomyLocation::OfflineEarning, "OfflineEarning"},
    {PlayerSave::EconomyLocation::Treasury, "Treasury"},
    {PlayerSave::EconomyLocation::BossRewardGain, "BossRewardGain"},
    {PlayerSave::EconomyLocation::ArsenalUpgrade, "ArsenalUpgrade"},
    {PlayerSave::EconomyLocation::RvMultiplier, "RvMultiplier"},
    {PlayerSave::EconomyLocation::Gift, "Gift"},
};

// The text form of the last time played: local time, one fixed pattern on every device.
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// Logs only when the value had to change. std::clamp requires min <= max, so a caller that
// computes its upper bound must keep it from dropping below min.
int ClampLogged(const char* name, int value, int min, int max) {
    int clamped = std::clamp(value, min, max);
    if (clamped != value)
        engine::Log::Warning(std::string("PlayerSave: ") + name + " " + std::to_string(value) +
                             " out of range " + std::to_string(min) + ".." + std::to_string(max) +
                             ", using " + std::to_string(clamped));
    return clamped;
}

}  // namespace

// The unnamed parameter only selects this overload by its type; its value is not read.
std::span<const engine::EnumName<PlayerSave::EconomyLocation>> EnumNames(PlayerSave::EconomyLocation) {
    return kEconomyLocations;
}

// ResetData starts the bonus list from these. The two allies in it are also added again by
// OnAfterLoad on each load.
const std::vector<SkillBonusType> PlayerSave::defaultUnlockedBonuses = {
    SkillBonusType::Ammo,   SkillBonusType::Currency,   SkillBonusType::Damage,         SkillBonusType::Heal,
    SkillBonusType::Reload, SkillBonusType::KnightAlly, SkillBonusType::CanonTowerAlly,
};
const std::vector<WeaponType> PlayerSave::defaultUnlockedWeapons = {WeaponType::Cannon, WeaponType::Gatling,
                                                                    WeaponType::Nuke};

// [SECTION] money

int PlayerSave::Money() const {
    // The bound itself is not treated as wrapped: -100001 reads as INT_MAX, while -100000 is
    // returned unchanged.
    return money < kWrappedMoneyBelow ? INT_MAX : money;
}

// Takes 64 bits so that callers can pass a sum or difference that an int could not hold. Examples:
// 3000000000 is stored as 2147483647 and -5 as 0, but -100001 counts as a wrapped sum and becomes
// INT_MAX. A caller that subtracts must therefore stop at 0 itself.
void PlayerSave::SetMoney(long long value) {
    if (value < kWrappedMoneyBelow) value = INT_MAX;
    money = static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}

// Compares against Money(), not the raw field, so a wrapped balance affords any amount.
bool PlayerSave::CanAffordMoney(int amount) const {
    return Money() >= amount;
}

void PlayerSave::MoneyChanged() {
    float delay = updateCurrencyDelay;
    // Cleared before the event is raised, so a delay that a handler sets for the next operation is
    // not wiped here.
    updateCurrencyDelay = 0.0f;
    OnCurrencyUpdate.Invoke(delay);
}

void PlayerSave::GainMoney(int amount, EconomyLocation location) {
    if (amount < 0) {
        engine::Log::Error("you try to gain a negative amount");
        return;
    }
    int before = Money();
    // The balance is read before the change and sent along with the amount, so this must stay
    // ahead of any use of Money() after SetMoney.
    LevelAnalytics::SendSoftCurrencyEvent(Emberlink::EconomyStatus::Earn, amount, before, location);
    SetMoney(static_cast<long long>(before) + amount);  // 64-bit sum, saturated by SetMoney
    MoneyChanged();
}

// Returns false, with nothing changed and no event raised, for a negative amount or, unless
// forced, for one above the balance. A forced payment takes what there is: 50 in hand and 80 to
// pay leaves 0.
bool PlayerSave::PayMoney(int amount, EconomyLocation location, bool force) {
    if (amount < 0) {
        engine::Log::Error("you try to pay a negative amount");
        return false;
    }
    int before = Money();
    if (!force && before < amount) {
        engine::Log::Info("Cant pay");
        return false;
    }
    LevelAnalytics::SendSoftCurrencyEvent(Emberlink::EconomyStatus::Spend, amount, before, location);
    // The floor at 0 is needed before SetMoney: a forced payment of 200000 from an empty balance
    // would otherwise pass -200000, which SetMoney takes for a wrapped sum and turns into INT_MAX.
    SetMoney(std::max<long long>(0, static_cast<long long>(before) - amount));
    MoneyChanged();
    return true;
}

void PlayerSave::MultiplyMoney(float multiplier, EconomyLocation location) {
    if (!(multiplier > 1.0f)) {  // also refuses NaN
        engine::Log::Error("you try to multiply to less than 100%");
        return;
    }
    // The gain is the rounded target minus the old balance, so analytics gets the difference and
    // not the new total. With 5 and a multiplier of 1.5, 7.5 rounds to 8 and the gain is 3; with
    // 3, 4.5 rounds to 4 and the gain is 1.
    int before = Money();
    // Rounded to nearest, halves to even (the default rounding mode), then saturated.
    double target = std::nearbyint(static_cast<double>(before) * static_cast<double>(multiplier));
    // The negated test also catches NaN, which 0 times an infinite multiplier gives; converting
    // NaN or an oversized double to an integer would be undefined.
    if (!(target <= static_cast<double>(INT_MAX))) target = INT_MAX;
    int gain = static_cast<int>(static_cast<long long>(target) - before);
    LevelAnalytics::SendSoftCurrencyEvent(Emberlink::EconomyStatus::Earn, gain, before, location);
    SetMoney(static_cast<long long>(before) + gain);
    MoneyChanged();
    // The currency display's burst effect belongs to the currency HUD, which listens to OnCurrencyUpdate.
}

// [SECTION] weapons and skins

WeaponItem* PlayerSave::GetWeaponItemByType(WeaponType weapon) {
    // The pointer refers into unlockedWeapons, so do not hold it across ResetData or a load, which
    // can replace the list.
    for (auto& item : unlockedWeapons)
        if (item.weapon == weapon) return &item;
    return nullptr;
}

bool PlayerSave::OwnWeapon(WeaponType weapon) {
    WeaponItem* item = GetWeaponItemByType(weapon);
    return item && item->isUnlocked;
}

void PlayerSave::UnlockWeapon(WeaponType weapon, int weaponLevel) {
    WeaponItem* item = GetWeaponItemByType(weapon);
    if (!item) return;
    item->isUnlocked = true;
    // Unlocking never lowers a level: a weapon at 5 unlocked again at 3 stays at 5.
    item->level = std::max(item->level, weaponLevel);
}

std::vector<WeaponType> PlayerSave::GetUnlockWeaponList() const {
    std::vector<WeaponType> list;
    for (const auto& item : unlockedWeapons)
        if (item.isUnlocked) list.push_back(item.weapon);
    return list;
}

std::vector<WeaponType> PlayerSave::GetLockedWeaponList() const {
    std::vector<WeaponType> list;
    for (const auto& item : unlockedWeapons)
        if (!item.isUnlocked) list.push_back(item.weapon);
    return list;
}

// Lists unlocked weapons that can still gain a level: with a maximum of 9, level 8 is listed and
// level 9 is not.
std::vector<WeaponType> PlayerSave::GetWeaponNotMaxUpgradedList() const {
    std::vector<WeaponType> list;
    for (const auto& item : unlockedWeapons)
        if (item.isUnlocked && item.level <= kMaxWeaponLevel - 1) list.push_back(item.weapon);
    return list;
}

// A result of 0 can mean either a weapon at level 0 or a type without a record.
int PlayerSave::GetHighestWeaponLevelOf(WeaponType weapon) {
    WeaponItem* item = GetWeaponItemByType(weapon);
    return item ? item->level : 0;
}

int PlayerSave::GetWatchedRvsToUnlock(WeaponType weapon) {
    WeaponItem* item = GetWeaponItemByType(weapon);
    return item ? item->watchedRvsToUnlock : 0;
}

int PlayerSave::IncrementWatchedRvToUnlock(WeaponType weapon) {
    WeaponItem* item = GetWeaponItemByType(weapon);
    if (!item) return 0;
    // Stops at INT_MAX, because incrementing past it would be signed overflow.
    if (item->watchedRvsToUnlock < INT_MAX) ++item->watchedRvsToUnlock;
    return item->watchedRvsToUnlock;
}

// Looks through locked weapons too, so a skin can be owned before its weapon is.
bool PlayerSave::OwnWeaponSkin(WeaponSkin skin) const {
    for (const auto& item : unlockedWeapons)
        if (item.IsSkinUnlocked(skin)) return true;
    return false;
}

// Finds the weapon through the database: the first asset that offers the skin decides which record
// receives it, and the search ends there even if that weapon has no record.
void PlayerSave::UnlockWeaponSkin(WeaponSkin skin) {
    GameDataBase* database = GameDataBase::Instance();
    if (!database) return;
    for (const WeaponAsset* asset : database->weaponDataBase.GetAllAssets()) {
        if (!asset->IsSkinAvailable(skin)) continue;
        if (WeaponItem* item = GetWeaponItemByType(asset->weaponType)) item->UnlockSkin(skin, true);
        return;
    }
}

std::vector<WeaponSkin> PlayerSave::GetUnlockWeaponSkinList() const {
    std::vector<WeaponSkin> list;
    for (const auto& item : unlockedWeapons)
        for (WeaponSkin skin : item.GetUnlockedSkins()) list.push_back(skin);
    return list;
}

// Unlike GetUnlockWeaponSkinList, this skips locked weapons, so it yields only skins whose weapon
// the player already has.
std::vector<WeaponSkin> PlayerSave::GetOwnedWeaponLockedSkin() const {
    std::vector<WeaponSkin> list;
    for (const auto& item : unlockedWeapons)
        if (item.isUnlocked)
            for (WeaponSkin skin : item.GetLockedSkins()) list.push_back(skin);
    return list;
}

// [SECTION] skill bonuses

void PlayerSave::UnlockBonus(SkillBonusType bonus) {
    if (std::find(unlockedBonuses.begin(), unlockedBonuses.end(), bonus) == unlockedBonuses.end())
        unlockedBonuses.push_back(bonus);
}

void PlayerSave::LockBonus(SkillBonusType bonus) {
    auto it = std::find(unlockedBonuses.begin(), unlockedBonuses.end(), bonus);
    // Erasing one entry is enough because UnlockBonus and BoundLists keep each bonus in the list
    // once.
    if (it != unlockedBonuses.end()) unlockedBonuses.erase(it);
}

// An ally counts as locked when its type is absent from unlockedBonuses; the result follows the
// database's order.
std::vector<SkillBonusType> PlayerSave::GetLockedAllyList() const {
    std::vector<SkillBonusType> list;
    GameDataBase* database = GameDataBase::Instance();
    if (!database) return list;
    for (const SkillBonus* bonus : database->skillBonusDataBase.GetAllAssets())
        if (bonus->IsAlly() &&
            std::find(unlockedBonuses.begin(), unlockedBonuses.end(), bonus->type) == unlockedBonuses.end())
            list.push_back(bonus->type);
    return list;
}

// [SECTION] time

void PlayerSave::SetLastTimePlayedToNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text << std::put_time(&local, kTimeFormat);
    lastTimePlayedString = text.str();
}

// Falling back to now means that a caller measuring the time away gets about zero instead of a
// huge span. The text carries no time zone, so it is read in the zone the device has at that
// moment.
std::chrono::system_clock::time_point PlayerSave::LastTimePlayed() const {
    auto now = std::chrono::system_clock::now();
    if (lastTimePlayedString.empty()) return now;
    std::tm local{};
    std::istringstream in(lastTimePlayedString);
    in >> std::get_time(&local, kTimeFormat);
    if (in.fail()) return now;
    // Lets mktime work out whether daylight saving applied on that date. The zeroed struct would
    // claim standard time and could shift a summer time by an hour.
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return now;
    return std::chrono::system_clock::from_time_t(when);
}

// [SECTION] record hooks

std::vector<WeaponItem> PlayerSave::BuildWeaponList() {
    std::vector<WeaponItem> list;
    list.reserve(kWeaponTypeCount);
    for (int i = 0; i < kWeaponTypeCount; ++i) {
        WeaponItem item;
        item.weapon = static_cast<WeaponType>(i);
        item.isUnlocked = std::find(defaultUnlockedWeapons.begin(), defaultUnlockedWeapons.end(),
                                    item.weapon) != defaultUnlockedWeapons.end();
        list.push_back(std::move(item));
    }
    return list;
}

void PlayerSave::ResetData() {
    SetLastTimePlayedToNow();
    SessionCount = 0;
    HasAlreadyLaunchApp = false;
    WorldToLoad = WorldLoop = LastWorld = LastCumulatedWorld = LastLevel = LevelToLoad = 0;
    money = 0;
    muteSound = disableHaptics = false;
    upgradeCount = 0;
    // Skin records are not completed here; CompleteSkins does that in OnAfterLoad.
    unlockedWeapons = BuildWeaponList();
    unlockedBonuses = defaultUnlockedBonuses;
}

// Accepts the list only if it has exactly one entry per type, in enum order. A missing, repeated
// or misplaced record leads to a rebuild from BuildWeaponList.
void PlayerSave::MigrateWeaponList() {
    bool inOrder = unlockedWeapons.size() == static_cast<size_t>(kWeaponTypeCount);
    for (size_t i = 0; inOrder && i < unlockedWeapons.size(); ++i)
        inOrder = unlockedWeapons[i].weapon == static_cast<WeaponType>(i);
    if (inOrder) {
        engine::Log::Info("NO NEED TO UPDATE SAVE");
        return;
    }
    engine::Log::Info("REBUILD WEAPON LIST SAVE, BECAUSE FOUND AN OLDER VERSION!");
    std::vector<WeaponItem> old = std::move(unlockedWeapons);
    unlockedWeapons = BuildWeaponList();
    for (const auto& record : old) {
        WeaponItem* item = GetWeaponItemByType(record.weapon);
        // A record whose type is not in the enum's range finds no entry and is dropped.
        if (!item) continue;
        item->isUnlocked = true;
        // With repeated records of one weapon the highest level wins: 2 and 5 give 5.
        item->level = std::max(item->level, record.level);
    }
}

void PlayerSave::BoundLists() {
    // Each bonus once: the choice screens draw from this list, so a repeat would only weigh a card.
    std::vector<SkillBonusType> bonuses;
    for (SkillBonusType bonus : unlockedBonuses)
        if (std::find(bonuses.begin(), bonuses.end(), bonus) == bonuses.end()) bonuses.push_back(bonus);
    if (bonuses.size() != unlockedBonuses.size()) {
        engine::Log::Warning("PlayerSave: unlockedBonuses held " + std::to_string(unlockedBonuses.size()) +
                             " entries, keeping " + std::to_string(bonuses.size()) + " (each bonus once)");
        unlockedBonuses = std::move(bonuses);
    }
    // Each weapon keeps its own skins, each once (unlocked when any copy was), and its current skin.
    GameDataBase* database = GameDataBase::Instance();
    for (auto& item : unlockedWeapons) {
        // Stays null without a database or a matching asset; the skins are then only freed of
        // repeats, as there is nothing to tell which belong to the weapon.
        const WeaponAsset* asset = nullptr;
        if (database)
            for (const WeaponAsset* candidate : database->weaponDataBase.GetAllAssets())
                if (candidate->weaponType == item.weapon) asset = candidate;
        const WeaponSkinItem* current = item.GetCurrentSkinItem();
        // Remembered by value: positions shift when records are dropped, and the pointer into
        // item.skins does not survive the replacement below.
        std::optional<WeaponSkin> currentSkin;
        if (current) currentSkin = current->skin;
        std::vector<WeaponSkinItem> skins;
        for (const WeaponSkinItem& record : item.skins) {
            if (asset && !asset->IsSkinAvailable(record.skin)) continue;
            auto same = std::find_if(skins.begin(), skins.end(),
                                     [&](const WeaponSkinItem& kept) { return kept.skin == record.skin; });
            if (same != skins.end()) {
                same->isUnlocked = same->isUnlocked || record.isUnlocked;
            } else {
                skins.push_back(record);
            }
        }
        // Merging two copies always shortens the list, so an equal size proves that nothing
        // changed and the index still fits.
        if (skins.size() == item.skins.size()) continue;
        engine::Log::Warning("PlayerSave: weapon " + engine::EnumText(item.weapon) + " held " +
                             std::to_string(item.skins.size()) + " skin records, keeping " +
                             std::to_string(skins.size()) + " (its own skins, each once)");
        item.skins = std::move(skins);
        // Finds the current skin's new position, or falls back to 0 if it was dropped. For skins
        // X, Y, X, Z with Z current and all of them the weapon's own, X, Y, Z remain and the index
        // becomes 2.
        item.currentSkinIndex = 0;
        for (size_t i = 0; i < item.skins.size(); ++i)
            if (currentSkin && item.skins[i].skin == *currentSkin)
                item.currentSkinIndex = static_cast<int>(i);
    }
}

// Gives each weapon with an asset a record for the skins that asset offers, so skins added to the
// game reach existing saves.
void PlayerSave::CompleteSkins() {
    GameDataBase* database = GameDataBase::Instance();
    if (!database) return;
    auto assets = database->weaponDataBase.GetAllAssets();
    for (auto& item : unlockedWeapons) {
        const WeaponAsset* asset = nullptr;
        for (const WeaponAsset* candidate : assets)
            if (candidate->weaponType == item.weapon) asset = candidate;
        if (!asset) continue;
        const auto& available = asset->AvailableSkins();
        for (WeaponSkin skin : available) item.AddSkin(skin, false);
        // The first available skin is the one a weapon starts with unlocked; front() on an empty
        // list would be undefined, hence the check.
        if (!available.empty()) item.UnlockSkin(available.front(), false);
    }
}

void PlayerSave::BringIntoRange() {
    LastLevel = ClampLogged("LastLevel", LastLevel, 0, kLevelsPerWorld - 1);
    LevelToLoad = ClampLogged("LevelToLoad", LevelToLoad, 0, kLevelsPerWorld - 1);
    WorldToLoad = ClampLogged("WorldToLoad", WorldToLoad, 0, INT_MAX);
    LastWorld = ClampLogged("LastWorld", LastWorld, 0, INT_MAX);
    // Keeps CumulatedLevel within int: the bound is 2147483647 / 8 - 1 = 268435454, and 268435454
    // * 8 + 7 = 2147483639. The -1 leaves room for one more world, whose last level gives exactly
    // 2147483647.
    LastCumulatedWorld =
        ClampLogged("LastCumulatedWorld", LastCumulatedWorld, 0, INT_MAX / kLevelsPerWorld - 1);
    WorldLoop = ClampLogged("WorldLoop", WorldLoop, 0, INT_MAX);
    SessionCount = ClampLogged("SessionCount", SessionCount, 0, INT_MAX);
    upgradeCount = ClampLogged("upgradeCount", upgradeCount, 0, INT_MAX);
    for (auto& item : unlockedWeapons) {
        item.level = ClampLogged("level", item.level, 0, kMaxWeaponLevel);
        item.watchedRvsToUnlock = ClampLogged("watchedRvsToUnlock", item.watchedRvsToUnlock, 0, INT_MAX);
        // Without skins the bound must be 0 and not -1, which would lie below the minimum passed
        // to std::clamp.
        int lastSkin = item.skins.empty() ? 0 : static_cast<int>(item.skins.size()) - 1;
        item.currentSkinIndex = ClampLogged("currentSkinIndex", item.currentSkinIndex, 0, lastSkin);
    }
}

// The order matters. Migration comes first so that the other passes see one record per weapon;
// BoundLists removes foreign and repeated skins before CompleteSkins adds to them; BringIntoRange
// follows both because the limit for currentSkinIndex depends on the final number of skins.
void PlayerSave::OnAfterLoad() {
    MigrateWeaponList();
    BoundLists();
    CompleteSkins();
    // Both allies are granted on each load, so locking either with LockBonus lasts only until the
    // next one.
    UnlockBonus(SkillBonusType::CanonTowerAlly);
    UnlockBonus(SkillBonusType::KnightAlly);
    BringIntoRange();
    // The loaded switch takes effect only once copied to Haptics, which keeps its own flag.
    Haptics::IsDisable = disableHaptics;
}
