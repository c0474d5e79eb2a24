#include "table/Shooter.hpp"

#include "platform/GameObject.hpp"

namespace table {

void Shooter::onCreate() { shooterSize = gameObject().sprite()->visibleBounds().extents; }

}  // namespace table
