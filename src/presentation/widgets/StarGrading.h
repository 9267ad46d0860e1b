#pragma once
// A row of stars whose colour tier moves up with every completed row: with 5 stars and tiers
// (bronze, silver, gold), grade 7 shows two silver and three bronze stars. A star's interior is
// the image on its first child; it shows for stars below the grade.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class StarGrading : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> stars;
    std::vector<glm::vec4> gradingColors;  // one per tier, lowest first

    void SetActive(bool value);
    // A negative grade shows no interior, in the lowest tier; grades past the last tier stay on it.
    void SetGrade(int value);
};
