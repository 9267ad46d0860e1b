#pragma once
// The authored map ("WorldMap/WorldMap"): per world the spline its level nodes are laid along
// (map metres, y up) and the camera pose that frames it. Colours come from the worlds themselves.
#include <vector>

#include "foundation/core/DataValues.h"

struct WorldMapLayoutWorld {
    int cameraTarget = 0;
    std::vector<CorvaneTools::Core::Float3> spline;  // at least two points

    template <class V>
    void Visit(V& v) {
        v.Field("cameraTarget", cameraTarget);
        v.Field("spline", spline);
    }
};

struct WorldMapLayout {
    int nodesPerWorld = 8;
    float territoryWidth = 18.0f;  // metres across the path
    std::vector<WorldMapLayoutWorld> worlds;

    template <class V>
    void Visit(V& v) {
        v.Field("nodesPerWorld", nodesPerWorld);
        v.Field("territoryWidth", territoryWidth);
        v.Field("worlds", worlds);
    }
};
