#pragma once
// The two scenes of the build: the warm-up scene (index 0) and the game scene (index 1).
// Both reach the run's game state, which must outlive every scene.
class GameState;

namespace content {

inline constexpr int kWarmupSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// The loader (leaving the current scene alone, so the consent gate decides when the game
// scene loads), the splash and the warm-up starter.
void BuildWarmupScene(GameState& gameState);
// The interface root, the sound switch, touch input, the main interface camera, the spawn
// point, the level driver and the game starter (which loads the profile and makes the player).
void BuildGameScene(GameState& gameState);
// Both, as the build list.
void InstallBootScenes(GameState& gameState);

}  // namespace content
