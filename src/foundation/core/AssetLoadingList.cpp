/*
 * Finds items by linear search, turning a 0-based index into the number stored one higher, and
 * loads whole lists from the default resource store.
 */
#include "foundation/core/AssetLoadingList.h"

#include <algorithm>

namespace CorvaneTools::Core {

int AssetLoadingList::GetMaxIndexList() const {
    int maxIndex = -1;
    for (const AssetItem& item : items) maxIndex = std::max(maxIndex, item.index);
    return maxIndex;
}

const AssetLoadingList::AssetItem* AssetLoadingList::FindItem(int index) const {
    for (const AssetItem& item : items)
        if (item.index == index + 1) return &item;
    return nullptr;
}

AssetLoadingList* LoadAssetLoadingList(std::string_view path) {
    AssetLoadingList* list = engine::Resources::Default().Load<AssetLoadingList>(path);
    // Only an empty name is filled in, so a name set earlier survives loading the list again.
    if (list && list->name.empty()) list->name = std::string(path);
    return list;
}

}  // namespace CorvaneTools::Core
