#pragma once
// Spawning entities from an object template: the template is converted into a template entity once,
// on the spawner's first frame, then copied on request; modifiers on the same scene object vary
// each copy. The massive spawner spreads a wave over frames as one batch.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/ecs/EntityConversion.h"
#include "battle/ecs/WorldServices.h"
#include "battle/spawn/EntityLODHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/pool/ObjectTemplate.h"

class EnemyWave;

namespace Hordekit::EntitySpawner {

// Base of the authorings of spawnable templates: every spawn can be forced out.
class SpawnAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity entity, engine::World& manager) override;

protected:
    virtual void OnConvert(engine::Entity entity, engine::World& manager) = 0;
};

class SpawnerModifier : public engine::Component {
public:
    virtual void Modify(engine::Entity entity, engine::World& manager) = 0;
};

class EntitySpawner : public MonoEntityWorldCreator {
public:
    TemplateRef spawnTemplate;
    engine::Event<> AfterEntityCreation;
    std::vector<engine::Ref<SpawnerModifier>> modifiersAttached;
    engine::Entity spawnEntityTemplate;

    // A new entity at position (rotation identity when none), modified, announced. Refused with the
    // error "entity creation is not allowed" while the cleaner has switched creation off: the answer
    // is then the empty entity, and callers skip what they would have written to it.
    virtual engine::Entity SpawnOne(glm::vec3 position, std::optional<glm::quat> rotation = std::nullopt);

protected:
    void OnFirstFrame() override;
    // Fills spawnEntityTemplate from spawnTemplate (on the first frame).
    virtual void ConvertSpawnTemplate();
    // One copy of the template converted with its hierarchy (inspect sees the copy first), the copy
    // let go; empty without a template.
    engine::Entity ConvertTemplate(const TemplateRef& source,
                                   const std::function<void(engine::SceneObject&)>& inspect = {});
};

// A wave's positions for a centre; the count comes back through the second argument. The wave
// player passes its formation's GetSpawnPositions(centre, count, true) here.
using WavePositions = std::function<std::vector<glm::vec3>(glm::vec3 centre, int& count)>;
// A fixed list of positions, whatever the centre.
WavePositions FixedPositions(std::vector<glm::vec3> positions);
// A formation asset's positions around the centre, baked ones when it has them. The asset must
// outlive the wave (the resource store keeps loaded assets for the run); null gives no positions.
WavePositions FromEnemyWave(EnemyWave* wave);

struct WaveConfiguration {
    int count = 0;
    std::vector<glm::vec3> spawnPositions;
};

struct SpawnBatch {
    int index = 0;
    bool isDone = false;
};

class EntityMassiveSpawner : public EntitySpawner {
public:
    using SpawnEntity = std::function<engine::Entity(glm::vec3 position)>;

    engine::Ref<engine::SceneObject> spawnOrigin;  // its position is the centre of every wave
    bool spawnAtStart = false;
    WavePositions defaultWaveConfig;
    float spawnDuration = 1.0f;  // seconds a wave is spread over, counted as frames of 1/60 s
    WaveConfiguration currentWaveConfig;
    static inline int SpawnBatchIndex = 0;  // shared by every massive spawner of the scene
    int lastSpawnBatchIndex = 0;
    bool isSpawningABatch = false;
    std::vector<SpawnBatch> spawnBatches;
    engine::Event<> OnBatchSpawnEnd;

    // The batch routine with SpawnOne at each position (no rotation).
    virtual engine::Routine SpawnWave(WavePositions wave, float seconds, std::function<void()> endAction);
    // The batch routine itself: one batch spread over max(1, floor(seconds x 60)) frames.
    engine::Routine SpawnWave(WavePositions wave, float seconds, SpawnEntity spawn,
                              std::function<void()> endAction);

    SpawnBatch* GetSpawnBatch(int index);
    SpawnBatch* GetLastBatch() { return GetSpawnBatch(lastSpawnBatchIndex); }
    void CloseBatch(int index);
    void CloseLastBatch();                  // closes the list's last batch
    bool IsBatchFinishSpawning(int index);  // false for a batch this spawner never opened
    bool IsLastBatchFinishSpawning() { return IsBatchFinishSpawning(lastSpawnBatchIndex); }
    bool AreAllBatchFinishSpawning() const;

    // The spread: frames b = max(1, floor(seconds x 60)) in 32-bit floats; how many entities
    // frame i (0..b) of a wave of count creates.
    static int SpreadFrameCount(float seconds);
    static int SpreadCountAt(int count, int frames, int i);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
};

// Adds a uniform random scale in [sizeRange.x, sizeRange.y].
class SizeModifier : public SpawnerModifier {
public:
    glm::vec2 sizeRange{1.0f, 1.0f};
    void Modify(engine::Entity entity, engine::World& manager) override;
};

struct MatFloatVariant {
    glm::vec2 range{0.0f, 0.0f};
    std::string propertyName = "_myFloat";
    void ApplyNewVariant(uint32_t material) const { SetFloat(material, GetValue()); }
    float GetValue(float f) const;
    float GetValue() const;
    void SetFloat(uint32_t material, float value) const;
};

struct MatColorVariant {
    engine::Gradient gradient;
    std::string propertyName = "_myColor";
    void ApplyNewVariant(uint32_t material) const { SetColorVariant(material, GetColor()); }
    glm::vec4 GetColor(float f) const { return gradient.Evaluate(f); }
    glm::vec4 GetColor() const;
    void SetColorVariant(uint32_t material, glm::vec4 colour) const;
};

struct MaterialVariant {
    int count = 0;
    uint32_t mesh = 0;
    uint32_t mat = 0;  // SpawnMaterials id
    MatFloatVariant floatVariants;
    MatColorVariant colorVariants;
    bool useLOD = false;
    EntityLODHandler::LODSettings lodSettings;
};

struct RendererVariant {
    uint32_t mesh = 0;
    uint32_t mat = 0;
    std::optional<EntityLODHandler::LODSettings> lodSettings;  // only for variants made with useLOD
};

class MaterialVariantsModifier : public SpawnerModifier {
public:
    std::vector<MaterialVariant> Variants;
    std::vector<RendererVariant> rndVariants;

    void CreateVariants() { rndVariants = CreateRandomVariants(); }
    std::vector<RendererVariant> CreateRandomVariants() const;
    // A random variant on the entity: its level-of-detail children when the spawner has an
    // EntityLODHandler, else its render mesh's mesh and material. Without a usable variant the
    // entity stays as converted (logged).
    void Modify(engine::Entity entity, engine::World& manager) override;

protected:
    void OnFirstFrame() override { CreateVariants(); }
};

}  // namespace Hordekit::EntitySpawner
