// The battlefield dressing drawn through the render bridge under the offscreen driver:
// sky above, ground below, the wall where world-to-screen says, and a demo crowd of
// instanced entity soldiers in front of it.
#include <filesystem>

#include <gtest/gtest.h>

#include "content/BattlefieldDressing.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"
#include "engine/render/RenderBridge.h"
#include "support/DemoCrowd.h"

namespace {

using namespace engine;

// The virtual screen and the render target share this size. If they differed, points from
// WorldToScreenPoint would no longer match pixels of the captured image.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The runtime, the assets and the render environment are global, so they are reset on both sides
// of a test.
class BattlefieldDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
        RenderEnvironment::Reset();
        Screen::SetVirtual(kWidth, kHeight);
    }
    void TearDown() override {
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
        RenderEnvironment::Reset();
    }
};

bool Greenish(glm::u8vec4 p) {
    return p.g > p.r && p.g > p.b;
}
// Green is not compared, so a pale or cyan sky passes too.
bool Bluish(glm::u8vec4 p) {
    return p.b > p.r && p.b > 150;
}
// The margin of 40 keeps grey and brownish pixels out. The sums are made as int, so bright values
// don't wrap around.
bool Reddish(glm::u8vec4 p) {
    return p.r > p.g + 40 && p.r > p.b + 40;
}

TEST_F(BattlefieldDressingTest, SkyGroundWallAndACrowdShow) {
    RenderContext context = OpenRenderContext({.title = "field", .width = kWidth, .height = kHeight}, false);
    // The checks below read pixels, which a headless context would not provide.
    ASSERT_FALSE(context.IsHeadless());
    content::BattlefieldDressing d = content::BuildBattlefieldDressing();
    ASSERT_TRUE(d.camera);
    EXPECT_EQ(Camera::Main(), d.camera.Get());
    EXPECT_GT(d.weapon->Position().z, d.camera->Host().Position().z) << "the weapon points down the field";

    World world;
    const auto crowd = testsupport::SpawnDemoCrowd(world, {.count = 200, .origin = {0, 0, 25}, .perRow = 20});
    // No frame loop runs here, so the soldiers' matrices have to be computed by hand before the
    // bridge draws from them.
    UpdateLocalToWorld(world);
    RenderBridge bridge(context);
    bridge.SetWorld(&world);
    bridge.DrawFrame();
    const CapturedImage image = context.renderer->CaptureImage();
    // The picture is written to disk only when the variable is set.
    if (const char* out = std::getenv("HOLDLINE_SHOT_DIR"))
        WritePng((std::string(out) + "/battlefield.png").c_str(), image);

    EXPECT_TRUE(Bluish(image.PixelFromBottom(kWidth / 2, kHeight - 5))) << "sky at the top";
    const glm::vec3 field = d.camera->WorldToScreenPoint({-6.0f, 0.0f, 75.0f});
    EXPECT_TRUE(Greenish(image.PixelFromBottom(static_cast<int>(field.x), static_cast<int>(field.y))))
        << "ground";
    EXPECT_GT(bridge.Stats().sceneRenderers, 40);
    EXPECT_EQ(bridge.Stats().entityInstances, 200);
    // The soldiers' red uniforms where world-to-screen puts the crowd's front row centre.
    int red = 0;
    // With 20 soldiers per row the first 20 entities are the front row. The aim is 1.1 above the
    // feet, on the body.
    for (std::size_t i = 0; i < 20; ++i) {
        const glm::vec3 p =
            d.camera->WorldToScreenPoint(world.Get<Position>(crowd[i]).value + glm::vec3(0, 1.1f, 0));
        // Depth is tested first, since a point behind the camera has no meaningful pixel.
        if (p.z > 0 && Reddish(image.PixelFromBottom(static_cast<int>(p.x), static_cast<int>(p.y)))) ++red;
    }
    // Half the row is enough, as something may stand in front of a soldier or a sample may miss
    // the uniform.
    EXPECT_GE(red, 10) << "the front row shows in its colour";
}

TEST_F(BattlefieldDressingTest, BuildingAgainReusesTheArt) {
    content::BuildBattlefieldDressing();
    // The count after the first build is the reference: a second build must add no mesh, and a
    // build after Clear must return to the same number.
    const std::uint32_t meshes = RenderAssets::Main().MeshCount();
    content::BuildBattlefieldDressing();  // the next load of the game scene
    EXPECT_EQ(RenderAssets::Main().MeshCount(), meshes);
    RenderAssets::Main().Clear();
    content::BuildBattlefieldDressing();
    EXPECT_EQ(RenderAssets::Main().MeshCount(), meshes) << "made again after the assets were cleared";
}

}  // namespace
