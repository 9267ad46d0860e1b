// The scene side of drawing under SDL's offscreen driver: camera and mesh-renderer
// components, the entity world's instanced crowds with levels of detail. Pixels are read
// back where world-to-screen says things are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBridge.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

// Size of the window and of the virtual screen alike, so a point from Camera::WorldToScreenPoint
// can index the captured image without scaling.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Compares red, green and blue with a tolerance of 3 inclusive and ignores alpha: 0.5 may come
// back as 127 or 128 and still match 128.
MATCHER_P3(IsRgb, red, green, blue, "") {
    return std::abs(arg.r - red) <= 3 && std::abs(arg.g - green) <= 3 && std::abs(arg.b - blue) <= 3;
}

// One render context serves the whole suite, while the bridge and the world are new for each test.
// The engine's registries are process-wide, so SetUp empties them before it fills anything in, and
// TearDown empties the runtime and the assets again.
class SceneRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<RenderContext>(
            OpenRenderContext({.title = "scene", .width = kWidth, .height = kHeight}, false));
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        ASSERT_FALSE(context->IsHeadless());
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
        RenderEnvironment::Reset();
        Screen::SetVirtual(kWidth, kHeight);
        bridge = std::make_unique<RenderBridge>(*context);
        bridge->SetWorld(&world);
        // Has to come after the Clear above, which would drop the mesh again.
        box = RenderAssets::Main().AddMesh(MakeBox(glm::vec3(1.0f)));
    }
    void TearDown() override {
        // The bridge was given the address of world. Members are destroyed in reverse order of
        // declaration, so without this reset the world would go before the bridge.
        bridge.reset();
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
    }

    // A camera object at `at` looking at `target`, cleared to black.
    Camera& AddCamera(const glm::vec3& at, const glm::vec3& target, const char* tag = "MainCamera") {
        SceneObject& object = SceneObject::Create("Camera");
        object.SetTag(tag);
        object.SetPosition(at);
        object.LookAt(target);
        Camera& camera = object.AddComponent<Camera>();
        camera.view.clear = CameraClear::SolidColor;
        camera.view.clearColor = {0, 0, 0, 1};
        return camera;
    }

    static MaterialPtr Unlit(const glm::vec4& colour) {
        return MakeMaterial("Unlit", MaterialShader::Unlit, colour);
    }

    // Cuts the point down to a whole pixel and counts rows from the bottom, as screen points do.
    // The depth in z is ignored and nothing checks the range, so callers pick points that lie in
    // view.
    static glm::u8vec4 Pixel(const CapturedImage& image, const glm::vec3& at) {
        return image.PixelFromBottom(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    static std::unique_ptr<RenderContext> context;
    std::unique_ptr<RenderBridge> bridge;
    World world;
    MeshId box;
};
std::unique_ptr<RenderContext> SceneRenderTest::context;

TEST_F(SceneRenderTest, MeshRendererUnderACameraComponentShows) {
    Camera& camera = AddCamera({0, 2, -10}, {0, 0, 0});
    SceneObject& red = SceneObject::Create("Red");
    red.SetPosition({-1.5f, 0, 0});
    red.AddComponent<MeshRenderer>(box, Unlit({1, 0, 0, 1}));
    SceneObject& green = SceneObject::Create("Green");
    green.SetPosition({1.5f, 0, 0});
    green.AddComponent<MeshRenderer>(box, Unlit({0, 1, 0, 1}));
    // Own copy: changing it leaves the shared material of the others alone.
    SceneObject& blue = SceneObject::Create("Blue");
    blue.SetPosition({0, 0, 3});
    auto& blueRenderer =
        blue.AddComponent<MeshRenderer>(box, red.GetComponent<MeshRenderer>().SharedMaterial());
    blueRenderer.MaterialInstance().SetColor("_Color", {0, 0, 1, 1});
    // Hidden: inactive host, and a disabled renderer.
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetPosition({0, 3, 0});
    hidden.AddComponent<MeshRenderer>(box, Unlit({1, 1, 1, 1})).SetEnabled(false);

    bridge->DrawFrame();
    EXPECT_EQ(bridge->Stats().sceneRenderers, 3);
    const CapturedImage image = context->renderer->CaptureImage();
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({-1.5f, 0, 0})), IsRgb(255, 0, 0));
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({1.5f, 0, 0})), IsRgb(0, 255, 0));
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({0, 0.4f, 3})), IsRgb(0, 0, 255));
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({0, 3, 0})), IsRgb(0, 0, 0));
    // Left-handed, as scene objects are: the camera at -z looking along +z has +x on its right.
    EXPECT_LT(camera.WorldToScreenPoint({-1.5f, 0, 0}).x, kWidth / 2.0f);
    EXPECT_GT(camera.WorldToScreenPoint({1.5f, 0, 0}).x, kWidth / 2.0f);
    // Faces still cull the right way round: a box seen from inside draws nothing of itself.
    SceneObject& around = SceneObject::Create("Around");
    around.SetPosition(camera.Host().Position());
    // Puts the walls 1.5 units from the camera. If back faces were drawn, the white box would
    // cover the red one.
    around.SetLocalScale(glm::vec3(3.0f));
    around.AddComponent<MeshRenderer>(box, Unlit({1, 1, 1, 1}));
    bridge->DrawFrame();
    EXPECT_THAT(Pixel(context->renderer->CaptureImage(), camera.WorldToScreenPoint({-1.5f, 0, 0})),
                IsRgb(255, 0, 0));
    // A screen point's ray goes through what shows there.
    const glm::vec3 screenPoint = camera.WorldToScreenPoint({1.5f, 0, 0});
    const Ray ray = camera.ScreenPointToRay(glm::vec2(screenPoint));
    // Walks the ray as far as the target lies from its origin, which ends on the target only when
    // the direction is unit length and aimed right.
    const glm::vec3 hit = ray.origin + ray.direction * glm::distance(ray.origin, glm::vec3(1.5f, 0, 0));
    EXPECT_NEAR(glm::distance(hit, glm::vec3(1.5f, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(SceneRenderTest, OverlayStackAndCullingMaskOfCameraComponents) {
    Camera& base = AddCamera({0, 0, -10}, {0, 0, 0});
    base.SetCullingMask(LayerBit(0));
    Camera& overlay = AddCamera({0, 0, -10}, {0, 0, 0}, "Untagged");
    overlay.renderType = CameraRenderType::Overlay;
    overlay.SetCullingMask(LayerBit(5));
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetLocalScale({30, 30, 1});
    wall.AddComponent<MeshRenderer>(box, Unlit({1, 0, 0, 1}));
    SceneObject& marker = SceneObject::Create("Marker");
    marker.SetLayer(5);
    marker.SetPosition({0, 0, 5});  // behind the wall
    marker.AddComponent<MeshRenderer>(box, Unlit({0, 0, 1, 1}));

    bridge->DrawFrame();
    CapturedImage image = context->renderer->CaptureImage();
    // An overlay camera in no stack contributes nothing, even though it exists in the scene and
    // its mask matches the marker.
    EXPECT_THAT(Pixel(image, base.WorldToScreenPoint({0, 0, 5})), IsRgb(255, 0, 0)) << "not stacked yet";

    base.AddToStack(overlay);
    base.AddToStack(overlay);  // once only
    bridge->DrawFrame();
    image = context->renderer->CaptureImage();
    // The marker is 15 units away and the wall about 10, yet blue wins: the overlay is not hidden
    // by depth the base camera left behind.
    EXPECT_THAT(Pixel(image, base.WorldToScreenPoint({0, 0, 5})), IsRgb(0, 0, 255));
    // Red here means the overlay camera did not clear the base image, although AddCamera gave it a
    // black solid clear.
    EXPECT_THAT(image.PixelFromBottom(3, 3), IsRgb(255, 0, 0));
    EXPECT_EQ(base.LiveStack().size(), 1u);
    EXPECT_EQ(Camera::Main(), &base);
}

TEST_F(SceneRenderTest, NoCameraDrawsBlackWithOneLine) {  // the warm-up scene has none
    SceneObject::Create("Box").AddComponent<MeshRenderer>(box, Unlit({1, 1, 1, 1}));
    ScopedLogCapture log;
    bridge->DrawFrame();
    bridge->DrawFrame();
    // Two frames, one line: the notice is not repeated while the state lasts.
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_FALSE(bridge->Stats().drewCamera);
    EXPECT_THAT(context->renderer->CaptureImage().PixelFromBottom(kWidth / 2, kHeight / 2), IsRgb(0, 0, 0));
}

// An owner with LodGroup and four children, one per level, each its own colour.
Entity SpawnLodSoldier(World& world, const glm::vec3& at, const std::uint32_t (&materials)[4], MeshId mesh,
                       const glm::vec4& tint) {
    // The four distances are the far ends of the levels: up to 10 is level 0, then 20, 30 and 100,
    // and beyond 100 nothing is drawn.
    Entity owner = world.CreateEntity(Position{at}, Rotation{}, LocalToWorld{}, LodGroup{{10, 20, 30, 100}});
    DynamicBuffer<LinkedEntityGroup> group = world.AddBuffer<LinkedEntityGroup>(owner);
    group.Add({owner});
    for (int level = 0; level < 4; ++level) {
        // Each child stands at the owner's origin and carries one bit for its level, so level 2
        // gives 1u << 2 = 4.
        Entity child =
            world.CreateEntity(Parent{owner}, Position{}, Rotation{}, Scale{1.0f}, LocalToWorld{},
                               LodMember{owner, 1u << level}, RenderMesh{mesh.id, materials[level], tint});
        // Fetched anew in each round, so no buffer handle has to stay valid across CreateEntity.
        world.GetBuffer<LinkedEntityGroup>(owner).Add({child});
    }
    return owner;
}

TEST_F(SceneRenderTest, CrowdInstancesShowWhereWorldToScreenPutsThemWithLevelByDistance) {
    Camera& camera = AddCamera({0, 1, 0}, {0, 1, 1});
    // Beyond the farthest soldier at 150, so that one disappears through its level distances and
    // not through clipping.
    camera.view.farClip = 500.0f;
    RenderAssets& assets = RenderAssets::Main();
    // Levels drawn in white, so the per-entity colour shows as it is; level 3 in grey.
    const std::uint32_t lit[4] = {
        assets.AddMaterial(Unlit({1, 1, 1, 1})), assets.AddMaterial(Unlit({1, 1, 1, 1})),
        assets.AddMaterial(Unlit({1, 1, 1, 1})), assets.AddMaterial(Unlit({0.5f, 0.5f, 0.5f, 1}))};
    const MeshId soldier = assets.AddMesh(MakeBox(glm::vec3(0.8f)));
    struct Spot {
        glm::vec3 at;
        glm::vec4 tint;
        bool shown;
    };
    // Distances from the camera at (0, 1, 0) decide the level: the first is sqrt(4 + 36), about
    // 6.3, the second about 15.1, the third 25.7, the fourth 60.8.
    const Spot spots[] = {
        {{-2, 1, 6}, {1, 0, 0, 1}, true},    // level 0
        {{2, 1, 15}, {0, 1, 0, 1}, true},    // level 1
        {{-6, 1, 25}, {0, 0, 1, 1}, true},   // level 2
        {{10, 1, 60}, {1, 1, 0, 1}, true},   // level 3: the grey material times yellow
        {{0, 1, 150}, {1, 0, 1, 1}, false},  // beyond the last distance
    };
    for (const Spot& s : spots) SpawnLodSoldier(world, s.at, lit, soldier, s.tint);
    // As the game's conversion makes them: an owner without a matrix of its own.
    world.Remove<LocalToWorld>(world.Query().All<LodGroup>().Build().Chunks().front().Entities()[4]);
    // Needed after spawning: the children's positions are relative to Parent, and drawing takes
    // the matrices worked out here.
    UpdateLocalToWorld(world);

    bridge->DrawFrame();
    EXPECT_EQ(bridge->Stats().entityInstances, 4);
    // The four visible soldiers hide three levels each and the far one hides all four, 16 in
    // total.
    EXPECT_EQ(bridge->Stats().lodHidden, 4 * 3 + 4);
    const CapturedImage image = context->renderer->CaptureImage();
    // Material times tint: grey 0.5 times yellow gives 128, 128, 0. The alpha here is not
    // compared.
    const glm::u8vec4 expected[] = {
        {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {128, 128, 0, 0}, {0, 0, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 p = camera.WorldToScreenPoint(spots[i].at);
        // A point behind the camera can still project to plausible x and y, so the depth is
        // checked before the pixel.
        ASSERT_GT(p.z, 0.0f);
        EXPECT_THAT(Pixel(image, p), IsRgb(expected[i].r, expected[i].g, expected[i].b)) << "soldier " << i;
    }

    // A destroyed soldier takes its children with it; a missing asset is one line, no crash.
    Entity first{};
    // Asking for LocalToWorld as well leaves out the owner whose matrix was removed, so the
    // soldier found is a visible one. It is destroyed after the loop, not while the query is being
    // walked.
    world.Query().All<LodGroup, LocalToWorld>().Build().ForEach([&](Entity e, const LodGroup&) {
        if (first.IsNull()) first = e;
    });
    world.Destroy(first);
    // No mesh was registered as 999. Without a LodMember no level hides the entity, yet it does
    // not count as an instance.
    world.CreateEntity(Position{{0, 1, 5}}, LocalToWorld{}, RenderMesh{999, lit[0], glm::vec4(1)});
    UpdateLocalToWorld(world);
    ScopedLogCapture log;
    bridge->DrawFrame();
    bridge->DrawFrame();
    EXPECT_EQ(bridge->Stats().entityInstances, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Far levels drawn as camera-facing quads: seen from any side and through a mirrored
// scene camera or a plain render camera, the quad covers where the mesh stands.
TEST_F(SceneRenderTest, FarLevelQuadsFaceTheCameraFromEverySide) {
    MeshData far = MakeBox({0.6f, 1.8f, 0.4f});
    // Moves the box from centred to standing on y = 0, so it spans 0 to 1.8 and its middle is at
    // 0.9.
    for (Vertex& v : far.vertices) v.position.y += 0.9f;
    far.SetColour({1, 1, 1, 1});  // takes the instance colour fully
    far.drawAsQuad = true;
    const MeshHandle quad = context->renderer->CreateMesh(far);
    const MaterialPtr unlit = Unlit({1, 1, 1, 1});
    for (bool mirrored : {false, true}) {
        for (float yaw : {0.0f, 90.0f, 200.0f}) {
            RenderCamera camera;
            camera.clear = CameraClear::SolidColor;
            camera.clearColor = {0, 0, 0, 1};
            camera.mirrorX = mirrored;
            // A circle of radius 8 at height 1.6: yaw 0 gives (0, 1.6, 8), yaw 90 gives (8, 1.6,
            // 0).
            camera.position =
                glm::vec3(std::sin(glm::radians(yaw)), 0.2f, std::cos(glm::radians(yaw))) * 8.0f;
            camera.LookAt({0, 0.9f, 0});
            context->BeginFrame();
            const Instance crowd[] = {{glm::mat4(1.0f), {0, 1, 0, 1}}};
            context->renderer->DrawInstances(
                {.lods = MeshLodGroup::Single(quad), .material = unlit, .instances = crowd});
            context->renderer->Render(camera);
            const CapturedImage image = context->renderer->CaptureImage();
            const glm::vec3 at = camera.WorldToScreenPoint({0, 0.9f, 0}, glm::vec2(kWidth, kHeight));
            EXPECT_THAT(Pixel(image, at), IsRgb(0, 255, 0)) << "mirrored " << mirrored << " yaw " << yaw;
            // Above the box top at 1.8, so a quad drawn too tall would be caught here.
            EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({0, 2.5f, 0}, glm::vec2(kWidth, kHeight))),
                        IsRgb(0, 0, 0));
        }
    }
    // Created directly on the renderer, which outlives the test, and not through RenderAssets, so
    // the test gives it back itself.
    context->renderer->DestroyMesh(quad);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SceneRenderTest, ParticlesShowAsCameraFacingSpotsInTheirColour) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    SceneObject& host = SceneObject::Create("Sparks");
    ParticleSystem& sparks = host.AddComponent<ParticleSystem>();
    // One particle from the burst, none from the rate, no speed: a single spot stays at the
    // origin, and its 5 s life outlasts the frames drawn.
    sparks.burst = 1;
    sparks.rate = 0.0f;
    sparks.speed = {0.0f, 0.0f};
    sparks.size = {3.0f, 3.0f};
    sparks.lifetime = {5.0f, 5.0f};
    sparks.startColor = sparks.endColor = {0, 1, 0, 1};
    sparks.Play();
    bridge->DrawFrame();
    EXPECT_EQ(bridge->Stats().particles, 1);
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    const glm::u8vec4 middle = Pixel(context->renderer->CaptureImage(), centre);
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.r, 30);
    // Seen from the side the spot still faces the camera.
    camera.Host().SetPosition({-10, 0, 0});
    camera.Host().LookAt({0, 0, 0});
    bridge->DrawFrame();
    // A quad fixed in the plane of the first view would be edge-on from here and leave this pixel
    // black.
    EXPECT_GT(Pixel(context->renderer->CaptureImage(), camera.WorldToScreenPoint({0, 0, 0})).g, 200);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SceneRenderTest, TheGradingPassTintsTheSceneAndDarkensTheRimUnderTheInterface) {
    Camera& camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera.view.clearColor = {0.5f, 0.5f, 0.5f, 1};
    const glm::ivec2 centre(kWidth / 2, kHeight / 2);
    bridge->DrawFrame();
    EXPECT_THAT(context->renderer->CaptureImage().PixelFromBottom(centre.x, centre.y), IsRgb(128, 128, 128));
    ColorGradingValues& g = RenderEnvironment::Settings().grading;
    g.enabled = true;
    g.color = {1.0f, 0.5f, 0.5f, 1.0f};
    g.vignette = true;
    g.vignetteColor = {1, 0, 0, 1};
    g.vignetteAmount = 0.55f;   // begins 45 % of the way out
    g.vignetteSoftness = 0.15f; // full from 85 %
    bool drewQuad = false;
    // The drawer captures locals by reference. That holds because no frame is drawn after the test
    // body returns and TearDown drops the bridge.
    bridge->AddOverlayDrawer([&](Renderer& r) {
        r.DrawOverlayQuad({.min = {0, 0}, .max = {8, 8}, .color = {0, 0, 1, 1}});
        drewQuad = true;
    });
    bridge->DrawFrame();
    ASSERT_TRUE(drewQuad);
    const CapturedImage image = context->renderer->CaptureImage();
    EXPECT_THAT(image.PixelFromBottom(centre.x, centre.y), IsRgb(128, 64, 64)) << "tinted";
    EXPECT_THAT(image.PixelFromBottom(kWidth - 2, kHeight - 2), IsRgb(255, 0, 0)) << "the corner";
    // This pixel is in the opposite corner, inside the 8 by 8 quad; graded, it would have turned
    // red like the other.
    EXPECT_THAT(image.PixelFromBottom(2, 2), IsRgb(0, 0, 255)) << "the interface is not graded";
    RenderEnvironment::Reset();
}

}  // namespace
}  // namespace engine
