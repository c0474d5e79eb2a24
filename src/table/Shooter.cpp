/*
 * Keeps the extents of the object's visible picture, taken at creation.
 */
#include "table/Shooter.hpp"

#include "platform/scene/GameObject.hpp"

namespace table {

void Shooter::onCreate() { shooterSize = gameObject().sprite()->visibleBounds().extents; }

}  // namespace table
