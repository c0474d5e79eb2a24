/*
 * Asks the switch and the owner on every call, storing no liveness here.
 */
#include "platform/scene/Collider.hpp"

#include "platform/scene/GameObject.hpp"

namespace platform {

bool Collider::live() const { return enabled() && owner_.activeInHierarchy(); }

}  // namespace platform
