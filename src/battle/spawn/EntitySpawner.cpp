/*
 * Converts an object template into a template entity, then copies that entity on request, singly
 * or as waves spread over frames. SpawnOne places a copy and passes it to the attached modifiers,
 * which can rescale it or give it a prepared mesh and material variant. The wave coroutine gets
 * its points from a position source, calls a spawn function for each and tags the results with a
 * batch number. Conversion has to precede the first SpawnOne, so the first-frame hook does it
 * before launching a start-up wave. The batch counter is shared between massive spawners; the
 * batch list and busy flag belong to each one.
 */
#include "battle/spawn/EntitySpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/SpawnMaterials.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/Components.h"
#include "flow/levels/EnemyWave.h"

namespace Hordekit::EntitySpawner {

// [SECTION] SpawnAuthoring

void SpawnAuthoring::Convert(engine::Entity entity, engine::World& manager) {
    // Added before OnConvert, so a derived authoring finds the component already on the entity.
    manager.Add(entity, ForceDestroy{false});
    OnConvert(entity, manager);
}

// [SECTION] EntitySpawner

void EntitySpawner::OnFirstFrame() {
    MonoEntityWorldCreator::OnFirstFrame();
    ConvertSpawnTemplate();
    // Rebuilt from scratch so that a second run cannot list a modifier twice; SpawnOne applies
    // them in this order.
    modifiersAttached.clear();
    for (SpawnerModifier* modifier : Host().GetComponents<SpawnerModifier>())
        modifiersAttached.push_back(modifier);
}

void EntitySpawner::ConvertSpawnTemplate() {
    if (spawnTemplate)
        spawnEntityTemplate = ConvertTemplate(spawnTemplate);
    else
        engine::Log::Error(Name() + ": the spawner has no template to convert");
}

engine::Entity EntitySpawner::ConvertTemplate(const TemplateRef& source,
                                              const std::function<void(engine::SceneObject&)>& inspect) {
    if (!source || !world) return {};
    // Build one copy, convert it with its hierarchy, and let the copy go.
    engine::SceneObject& copy = source->Instantiate();
    // Runs before the conversion, so whatever inspect changes on the copy is what gets converted.
    if (inspect) inspect(copy);
    const engine::Entity entity = ConvertToEntity(copy, *world);
    engine::DestroyImmediate(copy);
    return entity;
}

engine::Entity EntitySpawner::SpawnOne(glm::vec3 position, std::optional<glm::quat> rotation) {
    if (!WorldEntityCleaner::AllowEntityCreation) {
        engine::Log::Error("entity creation is not allowed");
        return {};
    }
    if (!world || !world->Exists(spawnEntityTemplate)) {
        engine::Log::Error(Name() + ": the spawner's template entity is missing, nothing spawned");
        return {};
    }
    const engine::Entity entity = world->Instantiate(spawnEntityTemplate);
    world->Set(entity, engine::Position{position});
    world->Set(entity, engine::Rotation{rotation.value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f))});
    // Modifiers run after position and rotation are set, so they can read or replace both. A
    // modifier that has since been destroyed resolves to null and is skipped.
    for (const engine::Ref<SpawnerModifier>& modifier : modifiersAttached)
        if (SpawnerModifier* m = modifier.Get()) m->Modify(entity, *world);
    AfterEntityCreation.Invoke();
    return entity;
}

// [SECTION] EntityMassiveSpawner

WavePositions FixedPositions(std::vector<glm::vec3> positions) {
    // The incoming count is ignored and overwritten. The list is returned by copy, so the same
    // source can serve several waves.
    return [positions = std::move(positions)](glm::vec3, int& count) {
        count = int(positions.size());
        return positions;
    };
}

WavePositions FromEnemyWave(EnemyWave* wave) {
    // The empty function is what SpawnWave tests for: it logs an error and runs a batch of zero
    // entities.
    if (!wave) return {};
    return [wave](glm::vec3 centre, int& count) { return wave->GetSpawnPositions(centre, count, true); };
}

void EntityMassiveSpawner::OnCreated() {
    SpawnBatchIndex = 0;
    spawnBatches.clear();
}

void EntityMassiveSpawner::OnFirstFrame() {
    // The base call converts the template that the start-up wave copies, so it has to come first.
    EntitySpawner::OnFirstFrame();
    if (spawnAtStart) StartRoutine(SpawnWave(defaultWaveConfig, spawnDuration, std::function<void()>{}));
}

int EntityMassiveSpawner::SpreadFrameCount(float seconds) {
    const float frames = std::floor(seconds * 60.0f);  // 32-bit, as the spread has always counted
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends up
    // at one frame.
    if (!(frames >= 1.0f)) return 1;                   // below one frame, negative or not a number
    // Converting a float beyond the int range is undefined. The cap also stays below the int
    // maximum because SpawnWave counts one step past this value.
    if (frames > 2.0e9f) return 2000000000;
    return int(frames);
}

// Every frame but the last gets the whole quotient and the last adds the remainder, so the sum is
// exactly count. With 10 entities over 4 frames the result is 2, 2, 2, 4, then 0 for i = 4; with 5
// over 60, all five appear at i = 59.
int EntityMassiveSpawner::SpreadCountAt(int count, int frames, int i) {
    const int q = count / frames;
    const int r = count - q * frames;
    if (i < frames - 1) return q;
    if (i == frames - 1) return q + r;
    return 0;
}

engine::Routine EntityMassiveSpawner::SpawnWave(WavePositions wave, float seconds,
                                                std::function<void()> endAction) {
    // SpawnOne is virtual, so a derived spawner's override of this overload is used here.
    co_await SpawnWave(std::move(wave), seconds, SpawnEntity([this](glm::vec3 p) { return SpawnOne(p); }),
                       std::move(endAction));
}

engine::Routine EntityMassiveSpawner::SpawnWave(WavePositions wave, float seconds, SpawnEntity spawn,
                                                std::function<void()> endAction) {
    // A refused wave opens no batch, and its endAction is never called.
    if (isSpawningABatch) {
        engine::Log::Error("The last batch is not finished spawning, wait before calling another spawn");
        co_return;
    }
    isSpawningABatch = true;
    // Kept in a local because other spawners may advance the shared counter while this routine
    // waits between frames.
    const int batchIndex = SpawnBatchIndex;
    lastSpawnBatchIndex = batchIndex;
    ++SpawnBatchIndex;
    spawnBatches.push_back({batchIndex, false});
    // A routine stopped part-way (host deactivated, routines stopped) must not leave the spawner
    // refusing every later wave: its batch closes with what it spawned. Reached through a handle,
    // since the spawner may be gone by then.
    struct ReleaseOnStop {
        engine::Ref<EntityMassiveSpawner> spawner;
        int batch;
        bool finished = false;
        // Runs when the coroutine's frame is destroyed. It is declared after the refusal above, so
        // a refused wave cannot clear the running wave's flag. On an early stop neither endAction
        // nor OnBatchSpawnEnd fires.
        ~ReleaseOnStop() {
            if (finished) return;
            if (EntityMassiveSpawner* s = spawner.Get()) {
                s->CloseBatch(batch);
                s->isSpawningABatch = false;
            }
        }
    } release{engine::Ref<EntityMassiveSpawner>(*this), batchIndex};

    engine::SceneObject* origin = spawnOrigin.Get();
    const glm::vec3 centre = origin ? origin->Position() : Host().Position();
    int count = 0;
    std::vector<glm::vec3> positions;
    if (wave) {
        positions = wave(centre, count);
    } else {
        engine::Log::Error(Name() + ": a wave without positions, the batch spawns nothing");
    }
    // Keeps the index k inside the list: a source reporting 12 with 10 positions spawns 10.
    count = std::clamp(count, 0, int(positions.size()));
    currentWaveConfig = {count, std::move(positions)};

    const int frames = SpreadFrameCount(seconds);
    int k = 0;
    // The bound is inclusive: the extra pass creates nothing but waits once more, so a one-second
    // wave takes 61 passes and the end steps come after a further wait.
    for (int i = 0; i <= frames; ++i) {
        const int n = SpreadCountAt(count, frames, i);
        for (int j = 0; j < n; ++j, ++k) {
            const engine::Entity e =
                spawn ? spawn(currentWaveConfig.spawnPositions[size_t(k)]) : engine::Entity{};
            // Skips the empty entity returned when a spawn was refused.
            if (world && world->Exists(e)) world->Add(e, SpawnGroup{0, batchIndex});
        }
        co_await engine::NextFrame{};
    }

    // Runs while the batch is still open and the busy flag set, so a wave whose body starts inside
    // it is refused.
    if (endAction) {
        auto action = std::move(endAction);
        endAction = nullptr;
        action();
    }
    // Set before the event: a listener may start the next wave, and the destructor must not then
    // clear that wave's busy flag.
    release.finished = true;
    CloseBatch(batchIndex);
    isSpawningABatch = false;
    OnBatchSpawnEnd.Invoke();
}

// Searches by number because this list holds only the spawner's own batches, so numbers may have
// gaps, such as 0, 3, 4. The pointer is valid only until another batch is added.
SpawnBatch* EntityMassiveSpawner::GetSpawnBatch(int index) {
    for (SpawnBatch& b : spawnBatches)
        if (b.index == index) return &b;
    return nullptr;
}

void EntityMassiveSpawner::CloseBatch(int index) {
    if (SpawnBatch* b = GetSpawnBatch(index)) b->isDone = true;
}

void EntityMassiveSpawner::CloseLastBatch() {
    if (!spawnBatches.empty()) spawnBatches.back().isDone = true;
}

bool EntityMassiveSpawner::IsBatchFinishSpawning(int index) {
    const SpawnBatch* b = GetSpawnBatch(index);
    return b && b->isDone;
}

bool EntityMassiveSpawner::AreAllBatchFinishSpawning() const {
    // True for an empty list, so a spawner that has opened no batch counts as finished.
    return std::all_of(spawnBatches.begin(), spawnBatches.end(),
                       [](const SpawnBatch& b) { return b.isDone; });
}

// [SECTION] Modifiers

void SizeModifier::Modify(engine::Entity entity, engine::World& manager) {
    // Level-of-detail children take their scale from the entity when they are built, so this
    // affects theirs only if it runs before MaterialVariantsModifier.
    manager.Add(entity, engine::Scale{engine::Random::Range(sizeRange.x, sizeRange.y)});
}

float MatFloatVariant::GetValue(float f) const {
    // Maps 0..1 linearly onto the range: with range (2, 6), 0.25 gives 3.
    const float t = std::clamp(f, 0.0f, 1.0f);
    return range.x + (range.y - range.x) * t;
}

float MatFloatVariant::GetValue() const {
    return engine::Random::Range(range.x, range.y);
}

void MatFloatVariant::SetFloat(uint32_t material, float value) const {
    if (engine::Material* m = SpawnMaterials::Get(material)) m->SetFloat(propertyName, value);
}

glm::vec4 MatColorVariant::GetColor() const {
    return gradient.Evaluate(engine::Random::Value());
}

void MatColorVariant::SetColorVariant(uint32_t material, glm::vec4 colour) const {
    if (engine::Material* m = SpawnMaterials::Get(material)) m->SetColor(propertyName, colour);
}

std::vector<RendererVariant> MaterialVariantsModifier::CreateRandomVariants() const {
    std::vector<RendererVariant> result;
    for (const MaterialVariant& v : Variants) {
        for (int i = 0; i < v.count; ++i) {
            RendererVariant out;
            if (v.useLOD) {
                // Spaces the variants evenly: a count of 5 gives 0, 0.25, 0.5, 0.75, 1. A count of
                // 1 takes 0, avoiding a division by zero. The same f drives number and colour, so
                // they vary together.
                const float f = v.count > 1 ? std::clamp(float(i) / float(v.count - 1), 0.0f, 1.0f) : 0.0f;
                const float value = v.floatVariants.GetValue(f);
                const glm::vec4 colour = v.colorVariants.GetColor(f);
                EntityLODHandler::LODSettings lods;
                lods.lodDistances = v.lodSettings.lodDistances;
                EntityLODHandler::LodParameters* levels[4] = {&lods.lod0, &lods.lod1, &lods.lod2, &lods.lod3};
                // Each level gets its own material copy with the same number and colour, so a
                // variant keeps its look across distances. Three such variants add up to twelve
                // materials.
                for (int level = 0; level < 4; ++level) {
                    const EntityLODHandler::LodParameters& source = v.lodSettings.Level(level);
                    const engine::Material* sourceMaterial = SpawnMaterials::Get(source.material);
                    char suffix[24];
                    std::snprintf(suffix, sizeof suffix, "(variant%02d)", i);
                    const uint32_t copy = SpawnMaterials::Copy(
                        source.material, (sourceMaterial ? sourceMaterial->name : "") + suffix);
                    v.floatVariants.SetFloat(copy, value);
                    v.colorVariants.SetColorVariant(copy, colour);
                    *levels[level] = {copy, source.mesh};
                }
                out.lodSettings = lods;
            } else {
                const engine::Material* source = SpawnMaterials::Get(v.mat);
                const uint32_t copy = SpawnMaterials::Copy(v.mat, source ? source->name : "");
                // Without levels of detail, number and colour are drawn at random, independently
                // of i.
                v.floatVariants.ApplyNewVariant(copy);
                v.colorVariants.ApplyNewVariant(copy);
                out.mesh = v.mesh;
                out.mat = copy;
            }
            result.push_back(out);
        }
    }
    return result;
}

void MaterialVariantsModifier::Modify(engine::Entity entity, engine::World& manager) {
    // A spawner may spawn in its own first frame, before ours has prepared the variants.
    if (rndVariants.empty() && !Variants.empty()) CreateVariants();
    // Still empty when there are no Variants or none has a positive count.
    if (rndVariants.empty()) {
        engine::Log::Error("variants are null or empty");
        return;
    }
    const RendererVariant& picked = rndVariants[size_t(engine::Random::Range(0, int(rndVariants.size())))];
    // The handler on the host decides the path, so its variants need useLOD set.
    if (Host().TryGetComponent<EntityLODHandler>()) {
        if (!picked.lodSettings) {
            engine::Log::Error(Name() +
                               ": a variant without level-of-detail settings on a spawner with levels of "
                               "detail; the entity keeps its converted look");
            return;
        }
        EntityLODHandler::CreateLodGroupOnEntity(*picked.lodSettings, manager, entity, 1.0f);
        return;
    }
    engine::RenderMesh mesh;
    // Starts from the current render mesh so that fields other than mesh and material survive.
    if (const engine::RenderMesh* current = manager.TryGet<engine::RenderMesh>(entity)) mesh = *current;
    mesh.meshId = picked.mesh;
    mesh.materialId = picked.mat;
    manager.Add(entity, mesh);
}

}  // namespace Hordekit::EntitySpawner
