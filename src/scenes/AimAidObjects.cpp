#include "scenes/AimAidObjects.hpp"

#include "platform/scene/LineDrawing.hpp"
#include "scenes/SceneKit.hpp"
#include "table/AimAid.hpp"
#include "table/TableNames.hpp"

namespace scenes {

using platform::GameObject;
using table::TableNames;

namespace {

// Over the cloth and under the balls, so a stub leaves from under the ball it belongs to; the
// ghost over the balls, beside the aim line.
constexpr int kPathOrder = 0;
constexpr int kGhostOrder = 2;

GameObject& path(platform::Scene& s, const char* name, GameObject& holder) {
  GameObject& o = s.createObject(name, &holder);
  platform::LineDrawing& line = o.addLine();
  line.material = {0.98f, 0.96f, 0.9f, 0.85f};
  line.setPointCount(2);
  // Tapering toward where the ball goes.
  line.startWidth = 0.06f;
  line.endWidth = 0.04f;
  line.worldSpace = true;
  line.capVertices = 10;
  line.sortingOrder = kPathOrder;
  return o;
}

}  // namespace

void AimAidObjects::build(platform::Scene& s, GameObject& boundaryHolder, GameObject& red, GameObject& yellow) {
  GameObject& holder = s.createObject(TableNames::kAimAid);
  GameObject& ghost = SceneKit::sprite(s, TableNames::kGhostBall, "ghostball", {0, 0}, kGhostOrder, 1.0f, &holder);
  GameObject& objectPath = path(s, TableNames::kObjectPath, holder);
  GameObject& cuePath = path(s, TableNames::kCuePath, holder);
  holder.addBehaviour<table::AimAid>(table::AimAid::Wiring{
      .BoundaryHolder = &boundaryHolder,
      .ballRed = &red,
      .ballYellow = &yellow,
      .ghost = &ghost,
      .objectPath = &objectPath,
      .cuePath = &cuePath,
  });
}

}  // namespace scenes
