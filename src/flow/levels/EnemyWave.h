#pragma once
// Formations: where the members of one enemy wave stand, relative to the wave's centre.
// A formation asset names its kind in "kind" ("TextureWave" or "RandomWave");
// LoadEnemyWave reads it as that type.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Fields.h"
#include "foundation/core/DataValues.h"

class EnemyWave {
public:
    std::vector<CorvaneTools::Core::Float3> bakedPositions;  // relative to the centre; see BakePositions
    int c = 0;                                               // their count

    virtual ~EnemyWave() = default;

    virtual std::vector<glm::vec3> CreateSpawnPositions(glm::vec3 centre, int& count) = 0;

    // The baked positions moved to centre when asked and there are some, else new ones.
    std::vector<glm::vec3> GetSpawnPositions(glm::vec3 centre, int& count, bool useBakePosition);

    // Authoring: bakedPositions = CreateSpawnPositions(origin).
    void BakePositions();

    template <class V>
    void Visit(V& v) {
        v.Field("bakedPositions", bakedPositions);
        v.Field("c", c);
    }
};

// Positions from a mask image: one member per pixel whose red and alpha are both above
// the threshold. Pixel rows count from the image's bottom edge, as texture coordinates do.
class TextureWave : public EnemyWave {
public:
    std::string inputTexture;  // image path, e.g. "Formations/Masks/Block"
    float xTreshold = 0.5f;    // 0..1
    CorvaneTools::Core::Float3 spawnBoxSize{50.0f, 0.0f, 10.0f};
    bool addNoise = false;
    bool randomNoise = false;
    std::string inputNoiseTexture;  // image path; red and green shift x and z
    float noiseAmplitude = 0.0f;
    int estimatedCount = 0;  // written by GetCount

    std::vector<glm::vec3> CreateSpawnPositions(glm::vec3 centre, int& count) override;

    // Authoring: estimatedCount = the count of a formation made at the origin.
    void GetCount();

    template <class V>
    void Visit(V& v) {
        EnemyWave::Visit(v);
        v.Field("inputTexture", inputTexture);
        v.Field("xTreshold", xTreshold, engine::Range{0.0f, 1.0f});
        v.Field("spawnBoxSize", spawnBoxSize);
        v.Field("addNoise", addNoise);
        v.Field("randomNoise", randomNoise);
        v.Field("inputNoiseTexture", inputNoiseTexture);
        v.Field("noiseAmplitude", noiseAmplitude);
        v.Field("estimatedCount", estimatedCount);
    }
};

// count members at uniform random points of a box around the centre.
class RandomWave : public EnemyWave {
public:
    int count = 1000;
    CorvaneTools::Core::Float3 spawnBoxSize{50.0f, 0.0f, 10.0f};

    std::vector<glm::vec3> CreateSpawnPositions(glm::vec3 centre, int& outCount) override;

    template <class V>
    void Visit(V& v) {
        EnemyWave::Visit(v);
        v.Field("count", count, engine::Range{0, 100000});
        v.Field("spawnBoxSize", spawnBoxSize);
    }
};

// Reads the formation at path as the kind it names and bakes it once when it holds no
// baked positions (a random formation is baked from a seed made of its path, leaving the
// game's random sequence untouched). nullptr, with an error naming the path, when the file
// is missing or malformed or names no known kind.
EnemyWave* LoadEnemyWave(std::string_view path);
