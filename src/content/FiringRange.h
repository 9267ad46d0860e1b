#pragma once
// The firing range: the battlefield with a fixed crowd from a real formation, and a scripted volley
// of every projectile kind and pattern fired from the player's position. At its end it writes the
// kills and the health left; the same seed writes the same lines.
#include <string>

#include "engine/core/Component.h"

namespace content {

struct FiringRangeReport {
    int volleys = 0;
    int projectiles = 0;
    int kills = 0;
    int enemiesLeft = 0;
    double healthLeft = 0.0;
    long long treesKnocked = 0;
    long long airStrikes = 0;
    std::string Text() const;
};

class FiringRange : public engine::Component {
public:
    static constexpr int kVolleyFrames = 560;  // the air strike's last bombs, then time to land
    bool quitAtEnd = true;
    FiringRangeReport report;
    bool done = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Fire(int frame);
    void Finish();
    int frame = 0;
    long long treesAtStart = 0, strikesAtStart = 0;
};

// Builds the range into the scene being built; withCamera: the player's view draws it.
FiringRange& BuildFiringRangeScene(bool quitAtEnd = true);

}  // namespace content
