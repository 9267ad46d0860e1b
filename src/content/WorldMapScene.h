#pragma once
// The world map's scenery, built from the authored layout and the world list: per world its
// level nodes along a spline, a flat territory in the world's colour around each node, the path,
// the walking figure, the map camera and its poses. It sits far to the side of the battlefield
// on its own layer, so only the map camera sees it.
#include <string>

#include "meta/worldmap/WorldMapManager.h"

namespace content {

inline constexpr int kWorldMapLayer = 9;
inline constexpr const char* kWorldMapLayoutPath = "WorldMap/WorldMap";

WorldMap::WorldMapManager& BuildWorldMap(const std::string& worldList = "Worlds/WorldList",
                                         const std::string& layoutPath = kWorldMapLayoutPath);

}  // namespace content
