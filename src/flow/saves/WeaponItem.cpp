/*
 * Finds and edits the skin records of one weapon by searching its list from the front. Changes
 * stay in memory, so the owner of the record has to save them. AddSkin refuses a skin that already
 * has a record, which keeps the first match found by the other methods unambiguous.
 */
#include "flow/saves/WeaponItem.h"

#include <algorithm>

WeaponSkinItem* WeaponItem::GetCurrentSkinItem() {
    if (skins.empty()) return nullptr;
    // With 3 skins, an index of 3 or -1 answers the first one. The stored index itself is not
    // corrected.
    if (currentSkinIndex < 0 || static_cast<size_t>(currentSkinIndex) >= skins.size()) return &skins.front();
    return &skins[static_cast<size_t>(currentSkinIndex)];
}

std::vector<WeaponSkin> WeaponItem::GetUnlockedSkins() const {
    std::vector<WeaponSkin> list;
    for (const auto& item : skins)
        if (item.isUnlocked) list.push_back(item.skin);
    return list;
}

std::vector<WeaponSkin> WeaponItem::GetLockedSkins() const {
    std::vector<WeaponSkin> list;
    for (const auto& item : skins)
        if (!item.isUnlocked) list.push_back(item.skin);
    return list;
}

// The pointer leads into the vector, so it must not be kept across AddSkin, RemoveSkin or
// ClearSkins.
WeaponSkinItem* WeaponItem::GetSkinItem(WeaponSkin skin) {
    for (auto& item : skins)
        if (item.skin == skin) return &item;
    return nullptr;
}

bool WeaponItem::IsSkinUnlocked(WeaponSkin skin) const {
    for (const auto& item : skins)
        if (item.skin == skin) return item.isUnlocked;
    // A skin without a record counts as locked, though GetLockedSkins does not list it.
    return false;
}

void WeaponItem::UnlockSkin(WeaponSkin skin, bool sendNotification) {
    if (WeaponSkinItem* item = GetSkinItem(skin)) item->isUnlocked = true;
    if (sendNotification) recentlyUnlockSkin = true;
}

void WeaponItem::LockSkin(WeaponSkin skin) {
    if (WeaponSkinItem* item = GetSkinItem(skin)) item->isUnlocked = false;
}

void WeaponItem::AddSkin(WeaponSkin skin, bool unlock) {
    // An existing record stays as it is: adding a locked skin again with unlock set does not
    // unlock it.
    if (!GetSkinItem(skin)) skins.push_back({skin, unlock});
}

void WeaponItem::RemoveSkin(WeaponSkin skin) {
    skins.erase(std::remove_if(skins.begin(), skins.end(),
                               [&](const WeaponSkinItem& item) { return item.skin == skin; }),
                skins.end());
}
