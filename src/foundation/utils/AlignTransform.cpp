/*
 * Multiplies the offset in on the right, so it turns about the target's own axes, not the world's.
 */
#include "foundation/utils/AlignTransform.h"

#include "foundation/utils/MathExtension.h"

namespace Tinkerkit {

void AlignTransform::OnFrame() {
    engine::SceneObject* source = target.Get();
    if (source == nullptr) return;
    Host().SetRotation(source->Rotation() * MathExtension::EulerToQuaternion(eulerOffset));
}

}  // namespace Tinkerkit
