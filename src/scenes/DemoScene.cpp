/*
 * Builds the demo's objects in one pass: a closed box, nine balls inside it, a title and a quit
 * button above it. After that the behaviours take over, DemoBouncer on physics contacts and
 * DemoQuitButton on each frame.
 */
#include "scenes/DemoScene.hpp"

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "scenes/DemoBouncer.hpp"
#include "scenes/DemoQuitButton.hpp"

namespace scenes {

using platform::Vec2;

namespace {
constexpr float kHalfWidth = 6.5f;
constexpr float kHalfHeight = 3.5f;

void buildBox(platform::Scene& scene) {
  auto& box = scene.createObject("box");
  // Clockwise, so Box2D's one-sided loop faces inward and holds the balls.
  std::vector<Vec2> corners{{-kHalfWidth, kHalfHeight}, {kHalfWidth, kHalfHeight}, {kHalfWidth, -kHalfHeight}, {-kHalfWidth, -kHalfHeight}};
  box.addChainLoop(corners, {0.0f, 1.0f, 0.0f});
  auto& line = box.addLine();
  line.material = {0.78f, 0.62f, 0.35f, 1};
  line.startWidth = line.endWidth = 0.12f;
  line.capVertices = 6;
  line.setPointCount(5);
  // Five points for four corners: i % 4 brings the last point back to the first, which closes the
  // outline.
  for (int i = 0; i < 5; ++i) line.setPoint(i, {corners[i % 4].x, corners[i % 4].y, 0});
}

void buildBall(platform::Scene& scene, const char* sprite, Vec2 at, int index) {
  auto& ball = scene.createObject(std::string("ball") + std::to_string(index));
  ball.setPosition({at.x, at.y, 0});
  ball.addSprite(sprite).sortingOrder = 1;
  auto& body = ball.addRigidBody(platform::RigidBody::Kind::Dynamic);
  // Box2D's continuous collision, so that fast balls do not pass through each other between steps.
  body.setBullet(true);
  body.setFixedRotation(true);
  ball.addCircleCollider(0.2f, {0.0f, 1.0f, 0.0f});
  ball.addBehaviour<DemoBouncer>(4.0f);
}
}  // namespace

void DemoScene::build(platform::Scene& scene) {
  scene.camera().worldHeight = 10.0f;
  buildBox(scene);
  const char* sprites[] = {"ballwhite", "ballred", "ballyellow"};
  // Five balls in the upper row at x = -4, -2, 0, 2, 4 and four below. Ball 7 has i % 5 = 2, so it
  // starts at (0, -1.2). Neighbours are 2 units apart, well over the 0.4 of a ball's width.
  for (int i = 0; i < 9; ++i) buildBall(scene, sprites[i % 3], {-4.0f + static_cast<float>(i % 5) * 2.0f, i < 5 ? 1.2f : -1.2f}, i);

  auto& title = scene.createObject("title");
  title.setPosition({0, 4.3f, 0});
  auto& text = title.addText("carom - engine demo");
  text.height = 0.45f;
  text.color = {0.93f, 0.89f, 0.8f, 1};

  auto& quit = scene.createObject("quit");
  quit.setPosition({7.2f, 4.3f, 0});
  quit.addSprite("buttonquit").sortingOrder = 5;
  quit.setLocalScale({0.7f, 0.7f});
  quit.addBehaviour<DemoQuitButton>();
}

}  // namespace scenes
