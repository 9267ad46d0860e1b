#pragma once
// The world map as the level loop drives it: shown before a level, left by the start button.
class WorldMapManager {
public:
    bool shown = false;
    void ShowWorldMap() { shown = true; }
    void HideWorldMap() { shown = false; }
    static int GetIndexFromWorld(int level, int world) { return level + world * 8; }
    // Walks the map's agent between two nodes; nothing to walk yet.
    void Transition(int /*from*/, int /*to*/, float /*delay*/) {}
};
