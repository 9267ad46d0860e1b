/*
 * Exercises wave spawning end to end: a template becomes a prefab entity, copies are made from it
 * singly or in waves spread over frames, modifiers alter the copies, and a cleaner empties the
 * world and blocks further creation. Tests that spawn by hand configure a spawner, run a frame so
 * that its template is converted, and only then spawn. A wave is a routine, so they start it and
 * step the frame loop to watch its batch fill and close. Batch indices and the creation flag are
 * static, so expected indices count on a fresh start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SpawnTestSupport.h"
#include "battle/ecs/CoreSystems.h"
#include "battle/ecs/EntityAuthorings.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/EntitySpawner.h"
#include "battle/spawn/SpawnMaterials.h"
#include "engine/core/Log.h"
#include "engine/ecs/Components.h"
#include "engine/time/FrameLoop.h"
#include "flow/levels/EnemyWave.h"

using namespace Hordekit::EntitySpawner;
using engine::Entity;
using engine::FrameLoop;
using engine::SceneObject;

namespace {

class TestEnemyAuthoring : public SpawnAuthoring {
protected:
    void OnConvert(Entity e, engine::World& w) override { w.Add(e, EnemyTag{}); }
};

// Writes its label into a shared journal on every Modify.
class JournalModifier : public SpawnerModifier {
public:
    // Keeps a reference to the test's journal, so the vector must live as long as Modify can still
    // run.
    JournalModifier(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void Modify(Entity, engine::World&) override { journal.push_back(label); }
    std::vector<std::string>& journal;
    std::string label;
};

TemplateRef EnemyTemplate() {
    return MakeTemplate("Enemy", [](SceneObject& o) {
        o.AddComponent<TestEnemyAuthoring>();
        o.AddComponent<CrowdMemberAuthoring>();
        o.SetLocalPosition({5, 5, 5});
    });
}

class SpawnerTest : public spawntest::GameSceneTest {
protected:
    // Only fills in the template; conversion waits for the first frame, which leaves room to add
    // modifiers or change settings on the returned spawner. Callers must run that frame before
    // spawning.
    template <class S = EntityMassiveSpawner>
    S& MakeSpawner(const char* name = "Spawner") {
        SceneObject& o = SceneObject::Create(name);
        S& s = o.AddComponent<S>();
        s.spawnTemplate = EnemyTemplate();
        return s;
    }
    size_t Enemies() { return World().Query().All<EnemyTag>().Build().Count(); }
    size_t InBatch(int index) {
        size_t n = 0;
        World().Query().All<SpawnGroup>().Build().ForEach(
            [&](const SpawnGroup& g) { n += g.spawnGroup == index; });
        return n;
    }
};

TEST_F(SpawnerTest, ConvertsTheTemplateOnceAndSpawnsModifiedCopies) {
    std::vector<std::string> journal;
    EntityMassiveSpawner& spawner = MakeSpawner();
    spawner.Host().AddComponent<JournalModifier>(journal, "first");
    spawner.Host().AddComponent<JournalModifier>(journal, "second");
    int announced = 0;
    spawner.AfterEntityCreation.Subscribe([&] { ++announced; });
    FrameLoop::RunFrame();
    ASSERT_TRUE(World().Exists(spawner.spawnEntityTemplate));
    EXPECT_TRUE(World().Has<engine::Prefab>(spawner.spawnEntityTemplate));
    EXPECT_EQ(Enemies(), 0u);  // the template is invisible to ordinary queries

    const glm::quat turn = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    Entity a = spawner.SpawnOne({1, 2, 3});
    Entity b = spawner.SpawnOne({4, 0, 0}, turn);
    EXPECT_EQ(Enemies(), 2u);
    EXPECT_EQ(World().Get<engine::Position>(a).value, glm::vec3(1, 2, 3));
    EXPECT_EQ(World().Get<engine::Rotation>(a).value, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(World().Get<engine::Rotation>(b).value, turn);
    EXPECT_TRUE(World().Has<ForceDestroy>(a));  // every spawnable template can be forced out
    EXPECT_TRUE(World().Has<CrowdMember>(a));
    // Two spawns by two modifiers give four entries, in the order the modifiers were added and
    // finished for one entity before the next. Converting the template must add none.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_EQ(announced, 2);
}

// The result never drops below 1. 1/120 s gives 0.5, floored to 0 and raised to 1, and a negative
// time ends at 1 as well. NaN needs care, because comparisons with it are false and converting it
// to int is undefined.
TEST_F(SpawnerTest, SpreadFrameCountIsFloorOfSecondsTimes60InFloats) {
    struct Case {
        float seconds;
        int frames;
    };
    const Case cases[] = {{1.0f, 60}, {0.5f, 30}, {0.0f, 1},   {1.0f / 120.0f, 1},
                          {-2.0f, 1}, {0.1f, 6},  {2.5f, 150}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const Case& c : cases)
        EXPECT_EQ(EntityMassiveSpawner::SpreadFrameCount(c.seconds), c.frames) << c.seconds;
}

// Per-frame counts of a wave and the frame its batch closes, frame 0 being the frame it starts.
TEST_F(SpawnerTest, WaveSpreadOverFramesClosesInFrameBPlusOne) {
    struct Case {
        int count;
        float seconds;
        std::vector<int> nonZeroFrames;  // frame, count pairs flattened
        int closeFrame;
    };
    // A frame gets count / frames entities in whole numbers and the last one also takes the
    // remainder. 100 over 60 frames is 1 on frames 0 to 58 and 100 - 59 = 41 on frame 59; 7 over
    // 30 is 0 until frame 29 takes all 7. With B frames the batch closes at B + 1, so 60 gives 61,
    // and even an empty wave keeps its full time.
    const Case cases[] = {
        {100, 1.0f, {}, 61},
        {7, 0.5f, {29, 7}, 31},
        {5, 0.0f, {0, 5}, 2},
        {0, 1.0f, {}, 61},
    };
    for (const Case& c : cases) {
        // A new world per case also starts the batch numbering again, which the InBatch(0) check
        // below relies on.
        SetUp();
        EntityMassiveSpawner& spawner = MakeSpawner();
        FrameLoop::RunFrame();
        std::vector<glm::vec3> positions;
        for (int i = 0; i < c.count; ++i) positions.push_back({float(i), 0, 0});
        int ends = 0, endActions = 0;
        spawner.OnBatchSpawnEnd.Subscribe([&] { ++ends; });
        std::vector<int> perFrame;
        size_t before = 0;
        int closedAt = -1;
        // The routine runs up to its first wait inside StartRoutine, so the first share of
        // entities exists before any further frame; that is why the loop below skips RunFrame for
        // frame 0.
        spawner.StartRoutine(spawner.SpawnWave(FixedPositions(positions), c.seconds, [&] { ++endActions; }));
        for (int frame = 0; frame < 70; ++frame) {
            if (frame > 0) FrameLoop::RunFrame();
            perFrame.push_back(int(Enemies() - before));
            before = Enemies();
            if (closedAt < 0 && spawner.IsLastBatchFinishSpawning()) closedAt = frame;
        }
        EXPECT_EQ(closedAt, c.closeFrame) << c.count << " in " << c.seconds;
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(endActions, 1);
        EXPECT_EQ(int(Enemies()), c.count);
        EXPECT_EQ(InBatch(0), size_t(c.count));
        if (c.count == 100) {
            for (int f = 0; f <= 58; ++f) EXPECT_EQ(perFrame[f], 1) << f;
            EXPECT_EQ(perFrame[59], 41);
            EXPECT_EQ(perFrame[60], 0);
        } else {
            std::vector<int> expected(70, 0);
            // The bound is written as i + 1 < size because size() is unsigned: size() - 1 on an
            // empty list would wrap to a huge number and read past the end.
            for (size_t i = 0; i + 1 < c.nonZeroFrames.size(); i += 2)
                expected[c.nonZeroFrames[i]] = c.nonZeroFrames[i + 1];
            EXPECT_EQ(perFrame, expected) << c.count << " in " << c.seconds;
        }
        EXPECT_FALSE(spawner.isSpawningABatch);
        TearDown();
    }
}

TEST_F(SpawnerTest, ASecondWaveOnABusySpawnerIsDroppedWithAnError) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    FrameLoop::RunFrame();
    int secondEnd = 0;
    spawner.StartRoutine(spawner.SpawnWave(FixedPositions({{0, 0, 0}, {1, 0, 0}}), 0.5f, nullptr));
    engine::ScopedLogCapture log;
    spawner.StartRoutine(spawner.SpawnWave(FixedPositions({{2, 0, 0}}), 0.0f, [&] { ++secondEnd; }));
    EXPECT_TRUE(log.Contains("The last batch is not finished spawning, wait before calling another spawn"));
    // Forty frames go past the close of the first wave, due at frame 31, so a second wave that had
    // merely been queued would have had time to run and show itself.
    for (int i = 0; i < 40; ++i) FrameLoop::RunFrame();
    EXPECT_EQ(secondEnd, 0);
    EXPECT_EQ(spawner.spawnBatches.size(), 1u);
    EXPECT_EQ(Enemies(), 2u);
    EXPECT_EQ(EntityMassiveSpawner::SpawnBatchIndex, 1);
}

TEST_F(SpawnerTest, AWaveStoppedPartWayFreesTheSpawnerForTheNext) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    FrameLoop::RunFrame();
    // Spread over 30 frames; the host is switched off after a few of them.
    spawner.StartRoutine(spawner.SpawnWave(FixedPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0.5f, nullptr));
    for (int i = 0; i < 3; ++i) FrameLoop::RunFrame();
    // Deactivating the host ends the wave part way, so its batch must be closed on that path too.
    // Otherwise isSpawningABatch would stay true and later waves would be refused as in the
    // previous test.
    spawner.Host().SetActive(false);
    EXPECT_FALSE(spawner.isSpawningABatch);
    EXPECT_TRUE(spawner.IsBatchFinishSpawning(0));
    spawner.Host().SetActive(true);
    engine::ScopedLogCapture log;
    int ended = 0;
    spawner.StartRoutine(spawner.SpawnWave(FixedPositions({{5, 0, 0}}), 0.0f, [&] { ++ended; }));
    for (int i = 0; i < 3; ++i) FrameLoop::RunFrame();
    EXPECT_FALSE(log.ContainsSubstring("The last batch is not finished spawning"));
    EXPECT_EQ(ended, 1);
}

TEST_F(SpawnerTest, BatchIndicesAreSharedAcrossSpawnersAndLookupsAreSafe) {
    EntityMassiveSpawner& one = MakeSpawner("One");
    EntityMassiveSpawner& two = MakeSpawner("Two");
    // With no batch opened, "all finished" is true because nothing is pending, while asking about
    // one batch, by index or as the last, gives false and the lookup gives null. Code waiting on a
    // single batch cannot expect true before that batch exists.
    EXPECT_TRUE(one.AreAllBatchFinishSpawning());
    EXPECT_EQ(one.GetSpawnBatch(0), nullptr);
    EXPECT_FALSE(one.IsBatchFinishSpawning(5));  // never opened
    EXPECT_FALSE(one.IsLastBatchFinishSpawning());
    FrameLoop::RunFrame();
    one.StartRoutine(one.SpawnWave(FixedPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0.0f, nullptr));
    two.StartRoutine(two.SpawnWave(FixedPositions({{0, 0, 5}, {1, 0, 5}}), 0.0f, nullptr));
    EXPECT_EQ(one.lastSpawnBatchIndex, 0);
    EXPECT_EQ(two.lastSpawnBatchIndex, 1);
    EXPECT_EQ(InBatch(0), 3u);
    EXPECT_EQ(InBatch(1), 2u);
    // A duration of 0 puts the entities out at once, but the batch closes only on frame 2, so it
    // is still open here and done after the three frames below.
    EXPECT_FALSE(one.AreAllBatchFinishSpawning());
    for (int i = 0; i < 3; ++i) FrameLoop::RunFrame();
    EXPECT_TRUE(one.AreAllBatchFinishSpawning());
    EXPECT_TRUE(two.IsBatchFinishSpawning(1));

    // The list's last batch, whatever its index.
    two.spawnBatches.push_back({7, false});
    two.CloseLastBatch();
    EXPECT_TRUE(two.GetSpawnBatch(7)->isDone);
}

TEST_F(SpawnerTest, WavesUseTheSpawnOriginAsCentre) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    SceneObject& origin = SceneObject::Create("Origin");
    origin.SetPosition({10, 0, 20});
    spawner.spawnOrigin = &origin;
    FrameLoop::RunFrame();
    // The function reports its size through count, which the spawner stores in currentWaveConfig
    // with the positions. The centre is the origin's 10, 0, 20, so the first position becomes 11,
    // 0, 20.
    WavePositions around = [](glm::vec3 centre, int& count) {
        count = 2;
        return std::vector<glm::vec3>{centre + glm::vec3(1, 0, 0), centre - glm::vec3(1, 0, 0)};
    };
    spawner.StartRoutine(spawner.SpawnWave(around, 0.0f, nullptr));
    ASSERT_EQ(spawner.currentWaveConfig.count, 2);
    EXPECT_EQ(spawner.currentWaveConfig.spawnPositions[0], glm::vec3(11, 0, 20));
}

// Three positions in a row along x, starting at the centre; around 0, 0, 50 the last one is 2, 0,
// 50.
class LineWave : public EnemyWave {
public:
    std::vector<glm::vec3> CreateSpawnPositions(glm::vec3 centre, int& count) override {
        count = 3;
        return {centre, centre + glm::vec3(1, 0, 0), centre + glm::vec3(2, 0, 0)};
    }
};

TEST_F(SpawnerTest, FormationAssetsGiveTheirPositionsAroundTheOrigin) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    SceneObject& origin = SceneObject::Create("Origin");
    origin.SetPosition({0, 0, 50});
    spawner.spawnOrigin = &origin;
    FrameLoop::RunFrame();
    LineWave wave;
    spawner.StartRoutine(spawner.SpawnWave(FromEnemyWave(&wave), 0.0f, nullptr));
    EXPECT_EQ(Enemies(), 3u);
    EXPECT_EQ(spawner.currentWaveConfig.spawnPositions[2], glm::vec3(2, 0, 50));
}

TEST_F(SpawnerTest, SpawnAtStartRunsTheDefaultWave) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    spawner.spawnAtStart = true;
    spawner.spawnDuration = 0.0f;
    spawner.defaultWaveConfig = FixedPositions({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    // This single frame both converts the template and runs the default wave, so the settings
    // above have to be in place before it.
    FrameLoop::RunFrame();
    EXPECT_EQ(Enemies(), 3u);
}

TEST_F(SpawnerTest, RefusedCreationLogsAndAnswersNoEntity) {
    SceneObject::Create("Cleaner").AddComponent<WorldEntityCleaner>();
    EntityMassiveSpawner& spawner = MakeSpawner();
    FrameLoop::RunFrame();
    int ends = 0;
    // The completion action runs before CleanAll returns. The converted template is removed too,
    // yet the spawns below must report that creation is closed, not fail on the missing prefab.
    WorldEntityCleaner::Instance()->CleanAll([&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(WorldEntityCleaner::AllowEntityCreation);
    EXPECT_EQ(World().EntityCount(), 0u);
    engine::ScopedLogCapture log;
    EXPECT_TRUE(spawner.SpawnOne({0, 0, 0}).IsNull());
    spawner.StartRoutine(spawner.SpawnWave(FixedPositions({{0, 0, 0}, {1, 0, 0}}), 0.0f, nullptr));
    int refusals = 0;
    // One refusal comes from SpawnOne and two from the wave of two positions, which makes 3.
    for (const auto& e : log.Entries()) refusals += e.text == "entity creation is not allowed";
    EXPECT_EQ(refusals, 3);  // once per entity
    EXPECT_EQ(World().EntityCount(), 0u);
}

TEST_F(SpawnerTest, CleanAllEmptiesTheWorldAndDropsQueuedBatchSpeeds) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    FrameLoop::RunFrame();
    spawner.SpawnOne({0, 0, 0});
    auto& batches = *World().GetExistingSystem<ControlEntityBatchSpeedSystem>();
    // No frame runs between queuing this speed and the clean, so the system has no chance to use
    // it up, and an empty list afterwards is the work of CleanAll.
    batches.AddBatch(0, 3.0f);
    WorldEntityCleaner* cleaner = WorldEntityCleaner::Instance();  // created on demand
    ASSERT_NE(cleaner, nullptr);
    cleaner->CleanAll(nullptr);            // no completion action: nothing to call
    EXPECT_EQ(World().EntityCount(), 0u);  // templates included
    EXPECT_TRUE(batches.BatchList().empty());
    EXPECT_FALSE(WorldEntityCleaner::AllowEntityCreation);
    // The next game scene brings its own cleaner, which switches creation back on.
    SceneObject::Create("Next scene cleaner").AddComponent<WorldEntityCleaner>();
    EXPECT_TRUE(WorldEntityCleaner::AllowEntityCreation);
}

// [SECTION] Modifiers

class ModifierTest : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        // The registry is static and keeps entries from earlier tests, so it is emptied before the
        // id in source is taken.
        SpawnMaterials::Clear();
        source = SpawnMaterials::Add(engine::MakeMaterial("Soldier"));
    }
    EntityLODHandler::LODSettings Levels() {
        EntityLODHandler::LODSettings l;
        l.lod0 = {source, 10};
        l.lod1 = {source, 11};
        l.lod2 = {source, 12};
        l.lod3 = {source, 13};
        l.lodDistances = {5, 15, 25, 50};
        return l;
    }
    uint32_t source = 0;
};

TEST_F(ModifierTest, SizeModifierGivesAScaleInItsRange) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    spawner.Host().AddComponent<SizeModifier>().sizeRange = {2.0f, 3.0f};
    FrameLoop::RunFrame();
    for (int i = 0; i < 20; ++i) {
        const float s = World().Get<engine::Scale>(spawner.SpawnOne({0, 0, 0})).value;
        EXPECT_GE(s, 2.0f);
        EXPECT_LE(s, 3.0f);
    }
}

TEST_F(ModifierTest, LevelOfDetailVariantsBuildFourLinkedChildren) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    spawner.Host().AddComponent<SizeModifier>().sizeRange = {2.0f, 2.0f};
    auto& variants = spawner.Host().AddComponent<MaterialVariantsModifier>();
    spawner.Host().AddComponent<EntityLODHandler>();
    MaterialVariant v;
    v.count = 3;
    v.useLOD = true;
    v.lodSettings = Levels();
    v.floatVariants.range = {0.0f, 10.0f};
    MaterialVariant none;  // count 0: no variant
    variants.Variants = {v, none};
    FrameLoop::RunFrame();
    ASSERT_EQ(variants.rndVariants.size(), 3u);
    // Three variants spread evenly over the range 0 to 10, ends included: 0, 5 and 10, a step of
    // 10 / (3 - 1). Index 2 therefore gets 10 and the name ending in 02.
    const uint32_t m = variants.rndVariants[2].lodSettings->lod1.material;
    EXPECT_EQ(SpawnMaterials::Get(m)->name, "Soldier(variant02)");
    EXPECT_EQ(SpawnMaterials::Get(m)->GetFloat("_myFloat"), 10.0f);
    EXPECT_EQ(SpawnMaterials::Get(variants.rndVariants[1].lodSettings->lod3.material)->GetFloat("_myFloat"),
              5.0f);

    Entity e = spawner.SpawnOne({0, 0, 0});
    EXPECT_EQ(World().Get<engine::LodGroup>(e).distances, glm::vec4(5, 15, 25, 50));
    // The group holds the entity itself in slot 0 and its four levels after it, hence length 5 and
    // a loop from 1. Slot i carries mask bit i - 1, so the masks run 1, 2, 4, 8, and mesh 9 + i,
    // so 10 to 13 as set in Levels().
    auto group = World().GetBuffer<engine::LinkedEntityGroup>(e);
    ASSERT_EQ(group.Length(), 5u);
    for (uint32_t i = 1; i < 5; ++i) {
        Entity child = group[i].value;
        EXPECT_EQ(World().Get<engine::LodMember>(child).mask, 1u << (i - 1));
        EXPECT_EQ(World().Get<engine::LodMember>(child).group, e);
        EXPECT_EQ(World().Get<engine::Parent>(child).value, e);
        EXPECT_EQ(World().Get<engine::Scale>(child).value, 2.0f);  // the entity's own scale
        EXPECT_EQ(World().Get<engine::RenderMesh>(child).meshId, 9u + i);
        EXPECT_EQ(World().Get<RenderBounds>(child).extents, glm::vec3(1));
    }
    // Destroying the root must take the linked children along: 1 + 4 = 5 entities go. The count is
    // compared relatively because the template entity is part of it.
    const size_t count = World().EntityCount();
    World().Destroy(e);
    EXPECT_EQ(World().EntityCount(), count - 5);
}

TEST_F(ModifierTest, UnusableVariantsLogAndLeaveTheEntityAsConverted) {
    {
        EntityMassiveSpawner& spawner = MakeSpawner();
        spawner.Host().AddComponent<MaterialVariantsModifier>();
        FrameLoop::RunFrame();
        engine::ScopedLogCapture log;
        Entity e = spawner.SpawnOne({0, 0, 0});
        EXPECT_TRUE(log.Contains("variants are null or empty"));
        EXPECT_TRUE(World().Exists(e));
        EXPECT_FALSE(World().Has<engine::RenderMesh>(e));
    }
    {
        EntityMassiveSpawner& spawner = MakeSpawner("Levels without data");
        auto& variants = spawner.Host().AddComponent<MaterialVariantsModifier>();
        spawner.Host().AddComponent<EntityLODHandler>();
        MaterialVariant flat;
        flat.count = 1;
        flat.mat = source;
        flat.mesh = 4;
        variants.Variants = {flat};
        FrameLoop::RunFrame();
        // Capture starts after the conversion frame, so the one error counted comes from the
        // spawn. The variant has a mesh and a material but no level settings, and with the level
        // handler on the host no half-built group may be left behind.
        engine::ScopedLogCapture log;
        Entity e = spawner.SpawnOne({0, 0, 0});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_FALSE(World().Has<engine::LodGroup>(e));
        EXPECT_FALSE(World().GetBuffer<engine::LinkedEntityGroup>(e).IsValid());
    }
}

TEST_F(ModifierTest, FlatVariantsReplaceMeshAndMaterialOnly) {
    EntityMassiveSpawner& spawner = MakeSpawner();
    auto& variants = spawner.Host().AddComponent<MaterialVariantsModifier>();
    MaterialVariant flat;
    flat.count = 2;
    flat.mat = source;
    flat.mesh = 4;
    flat.floatVariants.range = {1.0f, 2.0f};
    variants.Variants = {flat};
    FrameLoop::RunFrame();
    ASSERT_EQ(variants.rndVariants.size(), 2u);
    EXPECT_NE(variants.rndVariants[0].mat, variants.rndVariants[1].mat);  // a copy per variant
    Entity e = spawner.SpawnOne({0, 0, 0});
    const engine::RenderMesh& mesh = World().Get<engine::RenderMesh>(e);
    EXPECT_EQ(mesh.meshId, 4u);
    // The test does not assume which of the two copies the entity drew, so it accepts the whole
    // range.
    const float value = SpawnMaterials::Get(mesh.materialId)->GetFloat("_myFloat");
    EXPECT_GE(value, 1.0f);
    EXPECT_LE(value, 2.0f);
}

}  // namespace
