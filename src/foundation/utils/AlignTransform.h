#pragma once
// Copies a target's world rotation every frame, turned further by an offset in Euler degrees.
// Without a target (never set, or destroyed) it leaves its own rotation alone.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tinkerkit {

class AlignTransform : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    glm::vec3 eulerOffset{0.0f};  // degrees

protected:
    void OnFrame() override;
};

}  // namespace Tinkerkit
