/*
 * Turns formation assets into lists of spawn positions, either one for each bright pixel of a mask
 * image or at random inside a box. LoadEnemyWave reads the kind, loads the matching type and bakes
 * positions around the origin if the asset has none. GetSpawnPositions then only shifts the baked
 * list to the wanted centre, and computes a new one when there is nothing baked or the caller
 * declines it. Random numbers drawn while baking in LoadEnemyWave come from a seed made from the
 * path, so a formation looks the same on every load.
 */
#include "flow/levels/EnemyWave.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"

namespace {

// Halves to even, the rounding every authored number uses.
int RoundToInt(float value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(static_cast<double>(value));
    // Written as a negation so that NaN, which fails every comparison, also gives 0; casting it or
    // an out-of-range value to int would be undefined.
    if (!(rounded > -2147483648.0 && rounded < 2147483647.0)) return 0;
    return static_cast<int>(rounded);
}

// Pixel (x, y) with y from the bottom; channels 0..1.
glm::vec4 PixelAt(const engine::DecodedImage& image, int x, int y) {
    // Rows are stored from the top, so in an image 64 high y = 0 reads row 63.
    size_t row = static_cast<size_t>(image.height - 1 - y);
    const std::uint8_t* p =
        &image.pixels[(row * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// PixelAt does no bounds checks and relies on this test: a non-empty image with exactly four bytes
// per pixel.
bool Usable(const engine::DecodedImage* image) {
    return image && image->width > 0 && image->height > 0 &&
           image->pixels.size() == static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4;
}

const engine::DecodedImage* LoadImageOrNull(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::Default().LoadImage(path);
}

// The kind line every formation file carries.
struct FormationKind {
    std::string kind;
    template <class V>
    void Visit(V& v) {
        v.Field("kind", kind);
    }
};

// Of the path as the store keys it ("F/Wave" and "F/Wave.json" are one asset, so one seed).
std::uint64_t PathSeed(std::string_view path) {
    if (path.ends_with(".json")) path.remove_suffix(5);
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the seed between platforms.
    for (char ch : path) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    return hash;
}

}  // namespace

// count is an output on both paths and ends up as the number of positions returned.
std::vector<glm::vec3> EnemyWave::GetSpawnPositions(glm::vec3 centre, int& count, bool useBakePosition) {
    if (useBakePosition && !bakedPositions.empty()) {
        std::vector<glm::vec3> positions;
        positions.reserve(bakedPositions.size());
        for (const auto& p : bakedPositions) positions.push_back(glm::vec3(p) + centre);
        count = static_cast<int>(positions.size());
        return positions;
    }
    return CreateSpawnPositions(centre, count);
}

void EnemyWave::BakePositions() {
    // Baked around the origin because GetSpawnPositions adds the centre later; c receives the
    // number of positions.
    std::vector<glm::vec3> positions = CreateSpawnPositions(glm::vec3(0.0f), c);
    bakedPositions.assign(positions.begin(), positions.end());
}

std::vector<glm::vec3> TextureWave::CreateSpawnPositions(glm::vec3 centre, int& count) {
    // Set first, so that an unusable mask returns an empty list together with a count of 0.
    count = 0;
    std::vector<glm::vec3> positions;
    const engine::DecodedImage* texture = LoadImageOrNull(inputTexture);
    if (!Usable(texture)) return positions;
    const int w = texture->width;
    const int h = texture->height;
    // Whole units per pixel: a box 100 wide over 64 pixels gives 1.5625, rounded to 2.
    const glm::ivec2 cell(RoundToInt(spawnBoxSize.x / static_cast<float>(w)),
                          RoundToInt(spawnBoxSize.z / static_cast<float>(h)));
    const engine::DecodedImage* noise = addNoise && !randomNoise ? LoadImageOrNull(inputNoiseTexture) : nullptr;
    // An unusable noise image does not stop the formation; its positions simply stay unshifted.
    const bool noiseUsable = Usable(noise);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            glm::vec4 pixel = PixelAt(*texture, j, i);
            // Both red and alpha must lie above the threshold. At 0.5 a red value of 128 (0.502)
            // passes and 127 (0.498) does not.
            if (!(pixel.r > xTreshold && pixel.a > xTreshold)) continue;
            glm::vec3 position(
                centre.x + (static_cast<float>(j) + 0.5f) * static_cast<float>(cell.x) - w * 0.5f, centre.y,
                centre.z + (static_cast<float>(i) + 0.5f) * static_cast<float>(cell.y) - h * 0.5f);
            if (addNoise) {
                if (randomNoise) {
                    // Two separate statements fix the order of the draws; swapping them would
                    // change every formation baked with random noise.
                    float rx = engine::Random::Range(-1.0f, 1.0f);
                    float rz = engine::Random::Range(-1.0f, 1.0f);
                    position += glm::vec3(rx * noiseAmplitude, 0.0f, rz * noiseAmplitude);
                } else if (noiseUsable) {
                    // A noise image smaller than the mask repeats.
                    glm::vec4 n = PixelAt(*noise, j % noise->width, i % noise->height);
                    // Channels run from 0 to 1, so subtracting 0.5 lets the shift go both ways: an
                    // amplitude of 2 moves a position by -1 to 1. Red shifts x and green shifts z.
                    position += glm::vec3((n.r - 0.5f) * noiseAmplitude, 0.0f, (n.g - 0.5f) * noiseAmplitude);
                }
            }
            positions.push_back(position);
            ++count;
        }
    }
    return positions;
}

void TextureWave::GetCount() {
    int count = 0;
    // Runs the full generation for its count alone and discards the positions; with random noise
    // it also advances the shared generator.
    CreateSpawnPositions(glm::vec3(0.0f), count);
    estimatedCount = count;
}

std::vector<glm::vec3> RandomWave::CreateSpawnPositions(glm::vec3 centre, int& outCount) {
    // A negative count is treated as 0, which also keeps the reserve below from getting a huge
    // size.
    const int n = count > 0 ? count : 0;
    outCount = n;
    std::vector<glm::vec3> positions;
    positions.reserve(static_cast<size_t>(n));
    // Offsets run to half the box on either side of the centre, so a box 10 wide gives -5 to 5.
    const glm::vec3 half = glm::vec3(spawnBoxSize) * 0.5f;
    for (int k = 0; k < n; ++k) {
        glm::vec3 offset(engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y),
                         engine::Random::Range(-half.z, half.z));
        positions.push_back(centre + offset);
    }
    return positions;
}

EnemyWave* LoadEnemyWave(std::string_view path) {
    auto& resources = engine::Resources::Default();
    // The file is loaded twice: first for its kind line alone, then as the type which that line
    // names.
    FormationKind* kind = resources.Load<FormationKind>(path);
    if (!kind) return nullptr;  // the store has named the file and the fault
    EnemyWave* wave = nullptr;
    if (kind->kind == "TextureWave") {
        wave = resources.Load<TextureWave>(path);
    } else if (kind->kind == "RandomWave") {
        wave = resources.Load<RandomWave>(path);
    } else {
        engine::Log::Error("Formation \"" + std::string(path) + "\": unknown kind \"" + kind->kind +
                           "\" (expects TextureWave or RandomWave)");
        return nullptr;
    }
    // Positions already present are kept, so a loaded wave is not baked over.
    if (wave && wave->bakedPositions.empty()) {
        // The shared generator is saved, seeded for the bake and put back, in that order, so that
        // loading a formation does not disturb the random sequence of the rest of the game.
        engine::Random::State saved = engine::Random::GetState();
        engine::Random::InitState(PathSeed(path));
        wave->BakePositions();
        engine::Random::SetState(saved);
    }
    return wave;
}
