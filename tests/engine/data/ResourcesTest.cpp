/*
 * Runs engine::Resources against real files: each fixture test points a fresh store at its own
 * temporary folder, writes assets there, loads them by root-relative name, and checks both the
 * returned pointer and the captured log. Unusable assets are expected to answer null and refused
 * paths nullopt, with an Error entry, while one bad field only falls back to its default. The log
 * capture has to start before the loads it observes, because the assertions count its entries. The
 * last test uses no fixture and checks how the default root follows an environment variable.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/TempFolder.h"

namespace content {

enum class BodyKind { Static = 0, Dynamic = 1 };
inline constexpr engine::EnumName<BodyKind> kBodyKindNames[] = {{BodyKind::Static, "Static"},
                                                                {BodyKind::Dynamic, "Dynamic"}};
// The argument's value is unused; its type alone selects the overload, so other enums can offer
// their tables under the same function name.
inline std::span<const engine::EnumName<BodyKind>> EnumNames(BodyKind) {
    return kBodyKindNames;
}

// A field that the JSON leaves out keeps its initialiser, which is why a rifle without
// magasineSize still loads with 30.
struct WeaponData {
    float fireInterval = 0.25f;  // seconds between shots; 0.01..10
    int magasineSize = 30;
    BodyKind kind = BodyKind::Static;
    // The strings are the JSON keys, so changing one here stops existing asset files from setting
    // that field. The Range is what makes a fireInterval of -1 warn and fall back.
    template <class V>
    void Visit(V& v) {
        v.Field("fireInterval", fireInterval, engine::Range{0.01f, 10.0f});
        v.Field("magasineSize", magasineSize);
        v.Field("kind", kind);
    }
};

}  // namespace content

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { resources.SetRoot(dir.path); }
    // Declared before resources and so destroyed after it: the folder outlives the store that
    // reads from it.
    test::TempFolder dir;
    engine::Resources resources;
};

TEST_F(ResourcesTest, LoadsTypedAssetsOnceAndAnswersTheSameObject) {
    // WeaponData visits no "comment" key; the empty log at the end shows that unknown keys are
    // accepted silently.
    dir.Write("Weapons/Rifle.json", R"({"fireInterval":0.5,"kind":"Dynamic","comment":"ignored"})");
    engine::ScopedLogCapture log;
    content::WeaponData* rifle = resources.Load<content::WeaponData>("Weapons/Rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->fireInterval, 0.5f);
    EXPECT_EQ(rifle->magasineSize, 30);
    EXPECT_EQ(rifle->kind, content::BodyKind::Dynamic);
    // Changing the file between loads tells a cached answer from a fresh read: reading again would
    // give 2, the cached object keeps 0.5.
    dir.Write("Weapons/Rifle.json", R"({"fireInterval":2})");
    EXPECT_EQ(resources.Load<content::WeaponData>("Weapons/Rifle"), rifle);
    EXPECT_EQ(resources.Load<content::WeaponData>("Weapons/Rifle.json"), rifle) << "same file, same asset";
    EXPECT_EQ(rifle->fireInterval, 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, MissingAssetIsLoggedOnceWithItsPath) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(resources.Load<content::WeaponData>("Configs/Nothing"), nullptr);
    // Asking again still answers null but adds no second entry, so code that polls for a missing
    // asset does not flood the log.
    EXPECT_EQ(resources.Load<content::WeaponData>("Configs/Nothing"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "Resources: missing asset \"Configs/Nothing\" (no file " +
                                         (dir / "Configs/Nothing.json").string() + ")");
}

TEST_F(ResourcesTest, MalformedAssetAndEscapingPathsAnswerNone) {
    // Cut off after the colon, so parsing itself fails. List.json is valid JSON of the wrong shape
    // and reaches the separate check for a top-level object.
    dir.Write("Broken.json", R"({"fireInterval":)");
    dir.Write("List.json", "[1]");
    engine::ScopedLogCapture log;
    EXPECT_EQ(resources.Load<content::WeaponData>("Broken"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Resources: malformed asset \"Broken\": " +
                                      (dir / "Broken.json").string() + ": [json.exception.parse_error.101]"));
    EXPECT_EQ(resources.Load<content::WeaponData>("List"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Resources: malformed asset \"List\": " + (dir / "List.json").string() +
                                      ": expects an object, found an array"));
    EXPECT_EQ(resources.Load<content::WeaponData>("../outside"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Resources: asset path \"../outside\" refused"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(ResourcesTest, AssetFileIsTheFileTheStoreReads) {
    // Writers of asset files (the content tool) resolve paths the same way the store reads them.
    EXPECT_EQ(resources.AssetFile("Levels/LD_001", ".json"), dir / "Levels/LD_001.json");
    EXPECT_EQ(resources.AssetFile("Levels/LD_001.json", ".json"), dir / "Levels/LD_001.json");
    engine::ScopedLogCapture log;
    EXPECT_EQ(resources.AssetFile("../Levels/LD_001", ".json"), std::nullopt);
    // Joining an absolute path with the filesystem / operator would discard the root, so it has to
    // be refused just like a path that climbs out with "..".
    EXPECT_EQ(resources.AssetFile("/etc/passwd", ".json"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(ResourcesTest, BadFieldWarnsOnceNamingFileAndFieldAndKeepsTheDefault) {
    // -1 lies below the minimum of 0.01, so fireInterval stays at 0.25, while the valid 12 beside
    // it is still applied.
    dir.Write("Weapons/Bad.json", R"({"fireInterval":-1,"magasineSize":12})");
    engine::ScopedLogCapture log;
    content::WeaponData* bad = resources.Load<content::WeaponData>("Weapons/Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->fireInterval, 0.25f);
    EXPECT_EQ(bad->magasineSize, 12);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text,
              (dir / "Weapons/Bad.json").string() + ": fireInterval -1 out of range 0.01..10, using 0.25");
}

TEST_F(ResourcesTest, LoadsPngImagesAsRgba) {
    // 2 x 1: a red pixel then a half-transparent blue one.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::filesystem::create_directories(dir / "Formations");
    // The image writer does not create folders, hence the call above. The last argument is the row
    // stride: 2 pixels of 4 bytes make 8.
    ASSERT_NE(stbi_write_png((dir / "Formations/Wave.png").c_str(), 2, 1, 4, pixels, 8), 0);
    dir.Write("Formations/Junk.png", "not a png");
    engine::ScopedLogCapture log;
    const engine::DecodedImage* image = resources.LoadImage("Formations/Wave");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // PNG is lossless, so all eight bytes must come back exactly, with the blue channel still 255
    // and not scaled by the alpha of 128.
    EXPECT_EQ(image->pixels, std::vector<std::uint8_t>(pixels, pixels + 8));
    EXPECT_EQ(resources.LoadImage("Formations/Wave"), image);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(resources.LoadImage("Formations/Junk"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Resources: malformed image \"Formations/Junk\""));
    EXPECT_EQ(resources.LoadImage("Formations/None"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Resources: missing image \"Formations/None\""));
}

TEST(Resources, RootDefaultsToTheSourceAssetsUnlessTheEnvironmentSaysOtherwise) {
    const char* saved = std::getenv("HOLDLINE_ASSETS_DIR");
    // Copied before the environment changes, because setenv and unsetenv may invalidate the
    // pointer from getenv. Afterwards saved is only tested for null.
    std::string savedValue = saved ? saved : "";
    ::unsetenv("HOLDLINE_ASSETS_DIR");
    EXPECT_EQ(engine::Resources().Root(), std::filesystem::path(HOLDLINE_SOURCE_DIR) / "assets");
    ::setenv("HOLDLINE_ASSETS_DIR", "/elsewhere/assets", 1);
    EXPECT_EQ(engine::Resources().Root(), "/elsewhere/assets");
    // Puts the environment back for later tests in the same process. A variable that was absent is
    // removed again, since an empty value is not the same as none.
    if (saved) {
        ::setenv("HOLDLINE_ASSETS_DIR", savedValue.c_str(), 1);
    } else {
        ::unsetenv("HOLDLINE_ASSETS_DIR");
    }
}

}  // namespace
