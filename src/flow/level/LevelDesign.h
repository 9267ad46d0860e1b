#pragma once
// The per-world level design, its cinematics and the world's enemy colour.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

class CanonTowerAlly;
class GamePlayerHandler;
class LevelController;
class PlayerAllies;
class WaveSequencePlayer;
class WorldData;

class LevelCinematic : public engine::Component {
public:
    engine::Ref<GamePlayerHandler> player;
    engine::Ref<LevelController> level;
    engine::Event<> OnStart;
    engine::Event<> OnEnd;

    virtual void Begin(GamePlayerHandler* p, LevelController* l);
    virtual engine::Routine PlayCinematic();
    virtual engine::Routine SkipCinematic();
    virtual engine::Routine Cinematic() = 0;
    virtual engine::Routine Skip() = 0;
};

class IntroLevelCinematic : public LevelCinematic {
public:
    engine::Routine Cinematic() override;
    engine::Routine Skip() override;
};

class EndLevelCinematic : public LevelCinematic {
public:
    engine::Routine Cinematic() override;
    engine::Routine Skip() override;
};

class LevelDesign : public engine::Component {
public:
    engine::Ref<engine::SceneObject> startPosition;
    engine::Ref<IntroLevelCinematic> introCinematic;
    engine::Ref<EndLevelCinematic> endCinematic;
    engine::Ref<CanonTowerAlly> canonTower;
    engine::Ref<engine::SceneObject> barriers;  // holds the barrier allies

    engine::Ref<GamePlayerHandler> player;
    engine::Ref<LevelController> level;
    engine::Ref<WaveSequencePlayer> wavePlayer;
    bool loadFromCheckPoint = false;

    void Begin(GamePlayerHandler* p, LevelController* l);
    // Tower and barriers follow the player's allies record; owned troops are stood on the field.
    void WhenPlayerReadyToPlay();
    void SetActiveTower(bool active);
    void SetActiveBarriers(bool active);
    // The waves, then the owned tower and troops go to work.
    void StartWaveSequence();
    void StartTimer();
    void StopTimer();
    void StopWaveSequence();
    void End();
    void WaveSpawn(int /*waveIndex*/) {}
    // Shows the wave announcement 2.5 s after the boss level's waves start, for 1.5 s.
    engine::Routine BossAnnounce();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    PlayerAllies* Allies() const;
    // A token, not a Subscription: the wave player may be gone first when the scene goes.
    engine::SubscriptionToken waveSpawnToken{};
};

class LevelColorController : public engine::Component {
public:
    struct ColorPropertyMaterial {
        engine::MaterialPtr mat;
        std::string propertyName = "_Color";
    };
    std::vector<ColorPropertyMaterial> coloredMaterials;
    glm::vec4 enemyColor{1.0f};  // what the materials and the crowd explosion were given

    // The colour property of every listed material, in list order (entries without one skipped).
    void SetEnemyWorldColor(const WorldData& data);
};
