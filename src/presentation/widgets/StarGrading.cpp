/*
 * Splits a grade into completed rows and a remainder, which pick the two colours the row of stars
 * is painted with.
 */
#include "presentation/widgets/StarGrading.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "foundation/utils/MathExtension.h"

void StarGrading::SetActive(bool value) { Host().SetActive(value); }

void StarGrading::SetGrade(int value) {
    const int n = static_cast<int>(stars.size());
    if (n == 0) return;
    const int tiers = static_cast<int>(gradingColors.size());
    int r = 0;
    // A full row leaves no remainder: grade 10 on 5 stars gives q = 2 and r = 0, so all five take
    // rest, which is tier 1.
    const int q = Tinkerkit::MathExtension::EuclidianDivision(value, n, r);
    glm::vec4 full(1.0f), rest(1.0f);
    if (tiers > 0) {
        full = gradingColors[static_cast<std::size_t>(std::clamp(q, 0, tiers - 1))];
        rest = gradingColors[static_cast<std::size_t>(std::clamp(q - 1, 0, tiers - 1))];
    }
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* star = stars[static_cast<std::size_t>(i)].Get();
        if (star == nullptr || star->ChildCount() == 0) continue;
        auto* interior = star->Child(0).TryGetComponent<engine::Image>();
        if (interior == nullptr) continue;
        interior->SetEnabled(i < value);
        interior->color = i < r ? full : rest;
    }
}
