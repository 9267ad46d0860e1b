// Renderer parts that need no GL: cameras, LOD choice, meshes, materials, the glTF
// loader, the null renderer and the headless fallback.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiny_gltf.h>

#include "engine/core/Log.h"
#include "engine/render/RenderCamera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Tests the parts of the renderer that work on plain data, and the paths taken when a window, GL
// version, model or mesh is not usable. Most tests build a value, call one function and compare
// numbers; the failure tests also hold a ScopedLogCapture to check that a problem is logged
// without repetition. Model tests write their input into a directory named after the test and
// process id, and remove it at the end. Window tests change environment variables that SDL or Mesa
// reads at startup, so they depend on what the process has already opened and put the variables
// back afterwards.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("holdline_render_" + std::string(name) + "_" +
                                                          std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Projects each point, then returns to it in two ways: by unprojecting the screen point with its
// depth, and by walking along the ray through its pixel.
TEST(CameraTest, WorldToScreenAndBackRoundTrip) {
    RenderCamera camera;
    camera.position = {3.0f, 4.0f, 10.0f};
    camera.LookAt({0.0f, 0.0f, 0.0f});
    camera.fieldOfView = 50.0f;
    const glm::vec2 screen(1280, 720);
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, -3}, {-4, 0.5f, 2}, {1, -2, 5}};
    for (const glm::vec3& p : points) {
        // The z of the result is the depth, which ScreenToWorldPoint needs to pick one point on
        // the line through the pixel.
        const glm::vec3 s = camera.WorldToScreenPoint(p, screen);
        const glm::vec3 back = camera.ScreenToWorldPoint(s, screen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
        const Ray ray = camera.ScreenPointToRay(glm::vec2(s), screen);
        // Stepping by the distance to the point reaches it only if the ray direction has unit
        // length, so this checks both direction and scale.
        const glm::vec3 onRay = ray.origin + ray.direction * glm::distance(ray.origin, p);
        EXPECT_NEAR(glm::distance(onRay, p), 0.0f, 1e-3f);
    }
}

TEST(CameraTest, ScreenOriginIsBottomLeftWithYUp) {
    RenderCamera camera;  // at the origin, looking down -z
    const glm::vec2 screen(200, 100);
    // A point straight ahead lands in the middle of a 200 by 100 screen, at (100, 50). Its z is
    // the distance in world units, 5, not a depth between 0 and 1.
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, -5}, screen);
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, -5}, screen).y, 50.0f);   // above: larger y
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, -5}, screen).x, 100.0f);  // right: larger x
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 5}, screen).z, 0.0f);     // behind: negative depth
}

TEST(CameraTest, CullingMaskSelectsLayers) {
    RenderCamera camera;
    // Combines two separate bits, so layer 4, just beside one of them, must still be refused.
    camera.cullingMask = LayerBit(0) | LayerBit(5);
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(5));
    EXPECT_FALSE(camera.DrawsLayer(4));
    EXPECT_FALSE(camera.DrawsLayer(40));  // out of range: never drawn
}

// Each distance is the exclusive end of its level: 9.99 gives level 0 and 10 already level 1. At
// 80, the end of the last level, the answer is -1, meaning nothing is drawn.
TEST(LodTest, LevelFollowsDistance) {
    MeshLodGroup g;
    g.levelCount = 3;
    g.distances = {10.0f, 30.0f, 80.0f, 0.0f};
    const struct { float distance; int level; } cases[] = {
        {0.0f, 0}, {9.99f, 0}, {10.0f, 1}, {29.0f, 1}, {30.0f, 2}, {79.0f, 2}, {80.0f, -1}, {1e6f, -1}};
    for (const auto& c : cases) EXPECT_EQ(SelectLod(g, c.distance), c.level) << c.distance;
    g.levelCount = 9;  // more than four levels is read as four
    // Gives the fourth level an end of 200, so 100 falls between 80 and 200 and picks level 3. The
    // count of 9 must not lead to reads beyond the four entries.
    g.distances[3] = 200.0f;
    EXPECT_EQ(SelectLod(g, 100.0f), 3);
    // A single-mesh group has no end distance: even a million units away it still gives level 0.
    EXPECT_EQ(SelectLod(MeshLodGroup::Single({1}), 1e6f), 0);
}

TEST(MeshTest, PrimitivesAreValidClosedAndFaceOutward) {
    const MeshData meshes[] = {MakeBox({1, 2, 3}), MakeSphere(1.0f, 12, 8), MakeCapsule(0.5f, 2.0f),
                               MakeCylinder(0.5f, 1.0f), MakeCone(1.0f, 0.0f, 2.0f), MakePlane({4, 4}, 3)};
    for (const MeshData& m : meshes) {
        ASSERT_TRUE(m.IsValid()) << m.name;
        ASSERT_FALSE(m.IsEmpty()) << m.name;
        // Every face's winding agrees with its vertex normals (counter-clockwise from outside).
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vertex& a = m.vertices[m.indices[i]];
            const Vertex& b = m.vertices[m.indices[i + 1]];
            const Vertex& c = m.vertices[m.indices[i + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise, so a
            // triangle wound the wrong way gives a vector against its normals.
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(n) < 1e-6f) continue;  // pole triangles collapse
            // Uses the sum of the three normals because on curved shapes each one leans away from
            // the flat face.
            EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << m.name << " face " << i / 3;
        }
    }
    const Bounds capsule = MakeCapsule(0.5f, 2.0f).ComputeBounds();
    // The second argument is the full height with the round ends included; adding two caps of
    // radius 0.5 would give 3 instead of 2.
    EXPECT_NEAR(capsule.max.y - capsule.min.y, 2.0f, 1e-4f);
}

TEST(MeshTest, LargeMeshNeedsWideIndices) {
    const MeshData small = MakeSphere(1.0f, 16, 12);
    const MeshData large = MakePlane({10, 10}, 300);  // 301 x 301 vertices
    EXPECT_FALSE(small.NeedsWideIndices());
    EXPECT_TRUE(large.NeedsWideIndices());
    EXPECT_TRUE(large.IsValid());
    // Checks the indices themselves and not just the vertex count: cut to 16 bits, 65536 would
    // become 0 and join the wrong vertices.
    EXPECT_GT(*std::max_element(large.indices.begin(), large.indices.end()), 65535u);
}

TEST(PlaceholderArtTest, SoldiersAreValidDistinctAndSimplerWithLod) {
    const SoldierBody bodies[] = {SoldierBody::Footman, SoldierBody::Horseman, SoldierBody::ShieldBearer,
                                  SoldierBody::BigEnemy};
    std::vector<std::size_t> counts;
    for (SoldierBody body : bodies) {
        // The largest possible value lets level 0 pass; each later level must then have strictly
        // fewer vertices than the one before.
        std::size_t previous = SIZE_MAX;
        for (int lod = 0; lod < kPlaceholderLodCount; ++lod) {
            const MeshData m = MakeSoldierMesh(body, lod);
            ASSERT_TRUE(m.IsValid() && !m.IsEmpty()) << m.name << " lod " << lod;
            EXPECT_LT(m.vertices.size(), previous) << m.name << " lod " << lod;
            previous = m.vertices.size();
            // The origin is at the feet, so a soldier placed at ground height neither floats nor
            // sinks. The tolerance is 0.05 either way.
            EXPECT_NEAR(m.ComputeBounds().min.y, 0.0f, 0.05f) << m.name << " stands on the ground";
        }
        // Stored in the order of bodies, so counts[0] is the footman and counts[2] the shield
        // bearer in the comparison below.
        counts.push_back(MakeSoldierMesh(body).vertices.size());
    }
    const float footman = MakeSoldierMesh(SoldierBody::Footman).ComputeBounds().max.y;
    // Heights are compared with the footman's and not with fixed numbers, so all bodies can be
    // rescaled together without touching the test.
    EXPECT_GT(MakeSoldierMesh(SoldierBody::BigEnemy).ComputeBounds().max.y, footman * 1.5f);
    EXPECT_GT(MakeSoldierMesh(SoldierBody::Horseman).ComputeBounds().max.y, footman);
    EXPECT_NE(counts[0], counts[2]);  // the shield bearer is more than a footman
    for (const MeshData& m : {MakeTreeMesh(), MakeMountainMesh(), MakeGroundMesh(), MakeFortifiedPositionMesh(),
                              MakeProtectedZoneWallMesh(), MakeWeaponMesh(), MakeFallbackMesh()})
        EXPECT_TRUE(m.IsValid() && !m.IsEmpty()) << m.name;
}

TEST(MaterialTest, InstanceIsCopyOnWriteAndSharedStaysShared) {
    MaterialPtr shared = MakeMaterial("Soldier", MaterialShader::Lit, {1, 0, 0, 1});
    // Handle 1 stands for no created mesh; only the material side of the items is used here.
    RenderItem a({1}, shared), b({1}, shared);
    EXPECT_EQ(a.EffectiveMaterial(), b.EffectiveMaterial());
    // The first call copies the shared material for this item, and the change goes into the copy.
    // The checks below confirm that the shared one is still red and that b still points to it.
    a.MaterialInstance().SetColor("_Color", {0, 0, 1, 1});
    EXPECT_NE(a.EffectiveMaterial(), shared);
    EXPECT_EQ(a.EffectiveMaterial()->GetColor("_Color"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.EffectiveMaterial(), shared);
    Material& again = a.MaterialInstance();  // the same copy on later calls
    EXPECT_EQ(&again, a.EffectiveMaterial().get());
    shared->SetColor("_Color", {0, 1, 0, 1});  // changing the shared one reaches every sharer without a copy
    EXPECT_EQ(b.EffectiveMaterial()->GetColor("_Color"), glm::vec4(0, 1, 0, 1));
    // Assigning a shared material drops the item's own copy, so a follows the shared one again.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasMaterialInstance());
}

// Properties are stored by name and type. Reading a name that is missing or has another type
// returns the fallback given by the caller.
TEST(MaterialTest, NamedPropertiesWithFallbacks) {
    Material m("Glow");
    m.SetColor("_EmissionColor", {2, 2, 0, 1});
    m.SetFloat("_Cutoff", 0.5f);
    m.SetTexture("_MainTex", {7});
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(2, 2, 0, 1));
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(m.GetFloat("_EmissionColor", -1.0f), -1.0f);  // wrong type: fallback
    EXPECT_EQ(m.GetColor("_Missing", {1, 2, 3, 4}), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(m.MainTexture().id, 7u);
    // Without a colour property the main colour is white, which leaves a texture or tint
    // multiplied by it unchanged.
    EXPECT_EQ(m.MainColor(), glm::vec4(1.0f));
    m.SetColor("_Color", {1, 0, 0, 1});
    m.SetColor("_BaseColor", {0, 1, 0, 1});
    // Both names are set at this point, so the result shows precedence and not mere presence.
    EXPECT_EQ(m.MainColor(), glm::vec4(0, 1, 0, 1));  // _BaseColor wins
}

TEST(GltfLoaderTest, MissingOrBrokenFileGivesFallbackAndOneLine) {
    const auto dir = TempDir("gltf_bad");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the loader opens the file.
    std::ofstream(dir / "broken.gltf") << "{ not json";
    std::ofstream(dir / "empty.glb") << "";
    for (const std::string& path : {(dir / "absent.glb").string(), (dir / "broken.gltf").string(),
                                   (dir / "empty.glb").string()}) {
        // A new capture for each path makes the count of one apply to each file separately.
        ScopedLogCapture log;
        const GltfLoadResult result = LoadGltfMesh(path);
        EXPECT_FALSE(result.loaded) << path;
        // The caller gets a mesh it can draw even on failure; loaded and the name are what tell
        // the two cases apart.
        EXPECT_EQ(result.mesh.name, "Fallback");
        EXPECT_TRUE(result.mesh.IsValid());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << path;
        EXPECT_TRUE(log.ContainsSubstring("Cannot load model " + path)) << path;
    }
    ScopedLogCapture log;
    LoadGltfMesh((dir / "absent.glb").string());
    // The whole line is compared here, while the loop above only looks for its beginning, since
    // the reason differs from file to file.
    EXPECT_TRUE(log.Contains("Cannot load model " + (dir / "absent.glb").string() +
                             ": file not found; using the fallback mesh"));
    std::filesystem::remove_all(dir);
}

// A triangle in a buffer, a node that moves it up by 2, written by tinygltf itself.
tinygltf::Model TriangleModel(bool badIndex) {
    tinygltf::Model model;
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Index 9 points past the three vertices; the good model uses 2.
    const std::uint16_t indices[3] = {0, 1, static_cast<std::uint16_t>(badIndex ? 9 : 2)};
    tinygltf::Buffer buffer;
    // 36 bytes of positions and 6 bytes of indices, plus 2 of padding, make 44, a multiple of 4.
    buffer.data.resize(sizeof positions + sizeof indices + 2);
    std::memcpy(buffer.data.data(), positions, sizeof positions);
    std::memcpy(buffer.data.data() + sizeof positions, indices, sizeof indices);
    model.buffers.push_back(buffer);
    tinygltf::BufferView posView;
    posView.buffer = 0;
    posView.byteLength = sizeof positions;
    posView.target = TINYGLTF_TARGET_ARRAY_BUFFER;
    tinygltf::BufferView idxView;
    idxView.buffer = 0;
    // The indices follow directly after the positions, at byte 36. The position view keeps its
    // default offset of 0.
    idxView.byteOffset = sizeof positions;
    idxView.byteLength = sizeof indices;
    idxView.target = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
    model.bufferViews = {posView, idxView};
    tinygltf::Accessor pos;
    pos.bufferView = 0;
    pos.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    pos.count = 3;
    pos.type = TINYGLTF_TYPE_VEC3;
    // glTF requires the minimum and maximum of a position accessor, so they must match the three
    // points above.
    pos.minValues = {0, 0, 0};
    pos.maxValues = {1, 1, 0};
    tinygltf::Accessor idx;
    idx.bufferView = 1;
    idx.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    idx.count = 3;
    idx.type = TINYGLTF_TYPE_SCALAR;
    model.accessors = {pos, idx};
    tinygltf::Primitive prim;
    prim.attributes["POSITION"] = 0;
    prim.indices = 1;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.mesh = 0;
    // Moves the node and leaves the vertex data alone, so a loader that ignores node transforms
    // can be told from one that applies them.
    node.translation = {0, 2, 0};
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    // The mesh is reached through the default scene and its node; the numbers are positions in the
    // arrays filled above.
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    model.asset.version = "2.0";
    return model;
}

TEST(GltfLoaderTest, LoadsTrianglesWithNodeTransform) {
    const auto dir = TempDir("gltf_good");
    // Writes the same model as text and as binary, since the two store their buffer differently
    // and must load to the same mesh.
    for (bool binary : {false, true}) {
        const std::string path = (dir / (binary ? "tri.glb" : "tri.gltf")).string();
        tinygltf::Model model = TriangleModel(false);
        tinygltf::TinyGLTF writer;
        // The flags embed images and buffers, so no separate data file is needed; the last two
        // choose indented text or the binary form.
        ASSERT_TRUE(writer.WriteGltfSceneToFile(&model, path, true, true, !binary, binary));
        ScopedLogCapture log;
        const GltfLoadResult result = LoadGltfMesh(path);
        ASSERT_TRUE(result.loaded) << result.error;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        ASSERT_EQ(result.mesh.vertices.size(), 3u);
        // The file stores 16-bit indices, and the mesh holds them as 32-bit values.
        EXPECT_EQ(result.mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
        // The third vertex is (0, 1, 0) in the file and the node adds (0, 2, 0), which gives (0,
        // 3, 0).
        EXPECT_EQ(result.mesh.vertices[2].position, glm::vec3(0, 3, 0));
        // The file has no normals. Edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1),
        // so the generated normal points along +z.
        EXPECT_NEAR(result.mesh.vertices[0].normal.z, 1.0f, 1e-5f);  // made from the face
    }
    const std::string bad = (dir / "badindex.gltf").string();
    tinygltf::Model model = TriangleModel(true);
    tinygltf::TinyGLTF writer;
    ASSERT_TRUE(writer.WriteGltfSceneToFile(&model, bad, true, true, true, false));
    ScopedLogCapture log;
    const GltfLoadResult result = LoadGltfMesh(bad);
    EXPECT_FALSE(result.loaded);
    // The bad index is reported as a reason to fall back; the triangle is not loaded with a vertex
    // missing.
    EXPECT_TRUE(log.ContainsSubstring("an index points past the vertices"));
    std::filesystem::remove_all(dir);
}

TEST(GltfLoaderTest, HostileModelsFallBackInOneLine) {
    const auto dir = TempDir("gltf_hostile");
    std::filesystem::create_directories(dir / "models");
    // Holds exactly the 36 bytes the model asks for, so the refusal must come from where the file
    // lies and not from its being absent or short.
    std::ofstream(dir / "outside.bin") << std::string(36, '\0');
    // A buffer that lives outside the model's folder, a model nested past the limit, a FIFO.
    std::ofstream(dir / "models" / "leaves.gltf")
        << R"({"asset":{"version":"2.0"},"buffers":[{"uri":"../outside.bin","byteLength":36}]})";
    // 70000 nested arrays could exhaust the stack of a parser that recurses once per level, so the
    // depth has to be judged before such parsing.
    std::ofstream(dir / "models" / "deep.gltf")
        << R"({"asset":{"version":"2.0"},"extras":)" + std::string(70000, '[') + std::string(70000, ']') + "}";
    // Opening a FIFO for reading normally blocks until someone writes to it. The loader must look
    // at the file type first, or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "models" / "fifo.gltf").c_str(), 0644), 0);
    for (auto [name, why] : {std::pair{"leaves.gltf", "it leads out of"}, {"deep.gltf", "nested deeper than 64"},
                             {"fifo.gltf", "it is a FIFO"}}) {
        SCOPED_TRACE(name);
        ScopedLogCapture log;
        const GltfLoadResult result = LoadGltfMesh((dir / "models" / name).string());
        EXPECT_FALSE(result.loaded);
        // Counts entries of every level, so a second message from any step of the loading would
        // fail too.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text.find('\n'), std::string::npos) << log.Entries()[0].text;
        EXPECT_NE(result.error.find(why), std::string::npos) << result.error;
    }
    std::filesystem::remove_all(dir);
}

TEST(NullRendererTest, RunsAFrameWithoutVideo) {
    // Means something only if no earlier test in this process has started SDL video. The same
    // check at the end shows that the whole headless frame left it off.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // True asks for headless mode outright, so no window is tried and no fallback is involved.
    RenderContext context = OpenRenderContext(WindowDesc{}, true);
    ASSERT_TRUE(context.IsHeadless());
    Renderer& r = *context.renderer;
    EXPECT_TRUE(r.IsNull());
    const MeshHandle mesh = r.CreateMesh(MakeSoldierMesh(SoldierBody::Footman));
    EXPECT_TRUE(mesh.IsValid());
    const std::uint8_t pixels[4] = {255, 0, 0, 255};
    const TextureHandle tex = r.CreateTexture(1, 1, pixels);
    EXPECT_TRUE(tex.IsValid());
    EXPECT_TRUE(r.UpdateTexture(tex, 0, 0, 1, 1, pixels));
    context.BeginFrame();
    // Without a window the renderer still reports a size, so camera and layout code can work with
    // it.
    EXPECT_EQ(r.ScreenSize(), glm::ivec2(1280, 720));
    const std::vector<Instance> crowd(50);
    r.DrawInstances({MeshLodGroup::Single(mesh), MakeMaterial("Crowd"), crowd});
    r.Submit(RenderItem(mesh, MakeMaterial("Prop")));
    r.DrawOverlayQuad({});
    r.Render(RenderCamera{});
    // 50 instances from the crowd and one submitted item. The null renderer draws nothing but
    // keeps the statistics.
    EXPECT_EQ(r.Stats().instancesDrawn, 51);
    EXPECT_EQ(r.Stats().overlayQuads, 1);
    // There are no pixels to read back, so the capture is empty, and SaveScreenshot below refuses
    // with one warning.
    EXPECT_TRUE(r.CaptureImage().IsEmpty());
    ScopedLogCapture log;
    EXPECT_FALSE(r.SaveScreenshot("/tmp/never.png"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    context.Present();
    r.DestroyMesh(mesh);
    r.DestroyTexture(tex);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(NullRendererTest, BadMeshGivesEmptyHandleAndALine) {
    NullRenderer r;
    MeshData broken = MakeBox();
    broken.name = "Broken";
    // The extra index breaks the groups of three and also points far past the vertices of a box.
    broken.indices.push_back(999);
    ScopedLogCapture log;
    EXPECT_FALSE(r.CreateMesh(broken).IsValid());
    // An empty mesh is turned down like a broken one: the caller gets an invalid handle.
    EXPECT_FALSE(r.CreateMesh(MeshData{}).IsValid());
    EXPECT_TRUE(log.Contains("Mesh 'Broken' has no valid triangles; not created"));
}

TEST(RenderContextTest, NoDisplayFallsBackToHeadlessWithOneLine) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv is called, because changing the environment may invalidate the pointer
    // returned by getenv.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no_such_display", 1);
    // Window::Create hands its failure back in the result. OpenRenderContext, called next, is what
    // turns such a failure into a headless context and a log line.
    WindowCreateResult direct = Window::Create(WindowDesc{});
    EXPECT_EQ(direct.window, nullptr);
    EXPECT_NE(direct.error.find("cannot open a display"), std::string::npos) << direct.error;
    {
        ScopedLogCapture log;
        // A window is requested here, unlike in the null renderer test, so being headless is the
        // result of the fallback.
        RenderContext context = OpenRenderContext(WindowDesc{}, false);
        EXPECT_TRUE(context.IsHeadless());
        ASSERT_NE(context.renderer, nullptr);
        EXPECT_TRUE(context.renderer->IsNull());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.ContainsSubstring("running headless"));
    }
    // A variable that was unset is removed again and not set to an empty string, so later tests
    // see the environment they started with.
    if (previous) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Runs only as the first window of its process (as under ctest): Mesa reads the
// override when the driver starts.
TEST(RenderContextTest, NoGl33FallsBackToHeadlessWithTheReason) {
    // Has to be set before the window is created, since that is when the driver starts and reads
    // it.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    WindowCreateResult direct = Window::Create(WindowDesc{.width = 64, .height = 64});
    // Removed at once, before the skip below can leave the test, so later windows get the normal
    // version.
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    // Getting a window shows that the override came too late to matter, so there is no failure to
    // examine.
    if (direct.window) GTEST_SKIP() << "the GL driver was already started in this process";
    EXPECT_NE(direct.error.find("OpenGL 3.3 core is not available"), std::string::npos) << direct.error;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Three bad inputs, three warnings, and each still returns an id that leads to something drawable.
TEST(RenderAssetsTest, BadMeshMissingModelAndNullMaterialFallBackWithOneLineEach) {
    RenderAssets assets;
    ScopedLogCapture log;
    MeshData broken;
    broken.name = "Broken";
    broken.vertices.resize(3);
    // Index 7 is past the three vertices, which makes the whole mesh invalid.
    broken.indices = {0, 1, 7};
    const MeshId a = assets.AddMesh(broken);
    const MeshId b = assets.LoadModel("/nonexistent/soldier.glb");
    const std::uint32_t m = assets.AddMaterial(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    ASSERT_NE(assets.Mesh(a), nullptr);
    EXPECT_TRUE(assets.Mesh(a)->IsValid());
    // The entry keeps the name it was added with, although its geometry is now a valid
    // replacement.
    EXPECT_EQ(assets.Mesh(a)->name, "Broken");
    EXPECT_TRUE(assets.Mesh(b) && !assets.Mesh(b)->IsEmpty());
    EXPECT_TRUE(assets.Material(m));
    // An id that was never given out yields null instead of a fallback, so callers have to check
    // for it.
    EXPECT_EQ(assets.Mesh(MeshId{99}), nullptr);
    // Id 0 stands for no material, so the id returned for the null material above must be a
    // different one.
    EXPECT_FALSE(assets.Material(0));
}

}  // namespace
}  // namespace engine
