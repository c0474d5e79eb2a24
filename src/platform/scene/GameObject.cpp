/*
 * Keeps each object's local transform and derives its world place by walking up the parents on
 * every call, caching nothing. Placing or turning an object that has a body also pushes the result
 * into Box2D. Around each advance the scene calls rememberStepStart and then pullFromBody, so the
 * fields follow the simulation and drawnPosition can blend between the two places. Colliders need
 * a body to hang on, so adding one creates a static body if there is none.
 */
#include "platform/scene/GameObject.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/base/Trig.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SoundPlayer.hpp"

namespace platform {

namespace {
// Degrees in one radian: divide by it to get Box2D's radians, multiply to get back the degrees
// kept here.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Turns from x towards y: (1, 0) by 90 gives about (0, 1). A zero angle returns v untouched, so
// unrotated parents add no rounding error.
Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees / kDegrees;
  float c = Trig::cos(r), s = Trig::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The scene's list does not hold this object yet while it is being constructed, so the first
// object gets serial 0. The parent's child pointer does not own; the scene does.
GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(scene), name_(std::move(name)), parent_(parent), serial_(static_cast<int>(scene.objects().size())) {
  if (parent_) parent_->children_.push_back(this);
}

GameObject::~GameObject() = default;  // bodies and fixtures go with the scene's world

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Siblings may share a name: for "a/b", if the first "a" has no "b" below it, the search goes on
// to the next "a".
GameObject* GameObject::findChild(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name_ != first) continue;
    if (slash == std::string_view::npos) return c;
    if (GameObject* found = c->findChild(name.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// Scale, then rotate, then move. With a parent at (10, 0), scale 2, turned 90 degrees, local (1,
// 0) becomes (2, 0), (0, 2) and finally (10, 2).
Vec2 GameObject::parentToWorld(Vec2 local) const {
  if (!parent_) return local;
  Vec2 s = parent_->scale();
  Vec3 p = parent_->position();
  return p.xy() + rotate({local.x * s.x, local.y * s.y}, parent_->rotation().z);
}

Vec3 GameObject::childPosition() const {
  Vec2 w = parentToWorld(local_.xy());
  // Depth only adds up; the parent's scale and rotation leave it alone.
  float z = local_.z + parent_->position().z;
  return {w.x, w.y, z};
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  scene_.activityChanged(active);
}

// Undoes parentToWorld in reverse order: move, rotate back, divide by scale. An axis with zero
// scale has no inverse, so its local coordinate becomes 0 instead of a division by zero.
void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  Vec3 p = parent_->position();
  Vec2 s = parent_->scale();
  Vec2 d = rotate(world.xy() - p.xy(), -parent_->rotation().z);
  setLocalPosition({s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, world.z - p.z});
}

void GameObject::setLocalPosition(Vec3 local) {
  local_ = local;
  if (body_) {
    // Box2D works in world space, so the place is derived again through the parents.
    Vec3 w = position();
    body_->body()->SetTransform({w.x, w.y}, rotation().z / kDegrees);
    stepStart_ = w.xy();  // a placed ball jumps; it does not glide there
  }
}

// From x = 2 at the step's start to 4 now, alpha 0.25 draws at 2.5. Depth is not simulated, so it
// is taken as it is.
Vec3 GameObject::drawnPosition(double alpha) const {
  Vec3 now = position();
  if (!body_ || body_->body()->GetType() == b2_staticBody) return now;
  auto lerp = [alpha](float a, float b) { return static_cast<float>(a + (b - a) * alpha); };
  return {lerp(stepStart_.x, now.x), lerp(stepStart_.y, now.y), now.z};
}

Vec3 GameObject::rotation() const {
  Vec3 r = rotation_;
  if (parent_) r.z += parent_->rotation().z;
  return r;
}

void GameObject::setRotation(Vec3 euler) {
  rotation_ = euler;
  // Only z is inherited, so only z is made relative: asking for 90 under a parent at 30 stores 60.
  if (parent_) rotation_.z -= parent_->rotation().z;
  if (body_) body_->body()->SetTransform(body_->body()->GetPosition(), rotation().z / kDegrees);
}

Vec2 GameObject::scale() const {
  if (!parent_) return scale_;
  Vec2 p = parent_->scale();
  return {scale_.x * p.x, scale_.y * p.y};
}

Sprite& GameObject::addSprite(std::string asset) {
  sprite_ = std::make_unique<Sprite>(*this, std::move(asset));
  return *sprite_;
}

LineDrawing& GameObject::addLine() {
  line_ = std::make_unique<LineDrawing>();
  return *line_;
}

Text& GameObject::addText(std::string text) {
  text_ = std::make_unique<Text>();
  text_->text = std::move(text);
  return *text_;
}

Text* GameObject::findText() const {
  if (text_) return text_.get();
  for (GameObject* c : children_)
    if (Text* t = c->findText()) return t;
  return nullptr;
}

Image& GameObject::addImage(std::string asset) {
  image_ = std::make_unique<Image>(std::move(asset));
  return *image_;
}

RigidBody& GameObject::addRigidBody(RigidBody::Kind kind) {
  b2BodyDef def;
  def.type = kind == RigidBody::Kind::Dynamic     ? b2_dynamicBody
             : kind == RigidBody::Kind::Kinematic ? b2_kinematicBody
                                                  : b2_staticBody;
  Vec3 w = position();
  def.position.Set(w.x, w.y);
  def.angle = rotation().z / kDegrees;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = std::make_unique<RigidBody>(*this, scene_.physics().world().CreateBody(&def));
  // Gives drawnPosition a valid start before the first advance.
  stepStart_ = w.xy();
  // Must follow the assignment of body_, because the scene reads the body's type while registering
  // it.
  scene_.registerBody(*this);
  return *body_;
}

// A moving object needs its rigid body before its colliders; otherwise they land on the static
// body made here, and a fixture stays with its body.
b2Body* GameObject::ensureBody() {
  if (body_) return body_->body();
  if (!staticBody_) {
    addRigidBody(RigidBody::Kind::Static);
    staticBody_ = body_->body();
  }
  return staticBody_;
}

Collider& GameObject::addCircleCollider(float radius, PhysicsMaterial m, float density) {
  b2CircleShape shape;
  shape.m_radius = radius;
  b2FixtureDef def;
  def.shape = &shape;
  def.density = density;
  def.friction = m.friction;
  def.restitution = m.restitution;
  def.restitutionThreshold = m.restitutionThreshold;
  b2Fixture* f = ensureBody()->CreateFixture(&def);
  collider_ = std::make_unique<Collider>(*this, f, Collider::Shape::Circle, m);
  // The cast comes before the conversion to an integer, so the stored address is that of the
  // PhysicsShape base.
  f->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsShape*>(collider_.get()));
  scene_.physics().registerShape(*collider_);
  return *collider_;
}

Collider& GameObject::addChainLoop(const std::vector<Vec2>& points, PhysicsMaterial m) {
  std::vector<b2Vec2> vs;
  for (Vec2 p : points) vs.push_back({p.x, p.y});
  b2ChainShape shape;
  // Box2D joins the last point to the first itself, so the first is not repeated; it requires at
  // least three points.
  shape.CreateLoop(vs.data(), static_cast<int32>(vs.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = m.friction;
  def.restitution = m.restitution;
  def.restitutionThreshold = m.restitutionThreshold;
  b2Fixture* f = ensureBody()->CreateFixture(&def);
  collider_ = std::make_unique<Collider>(*this, f, Collider::Shape::Chain, m);
  f->GetUserData().pointer = reinterpret_cast<uintptr_t>(static_cast<PhysicsShape*>(collider_.get()));
  scene_.physics().registerShape(*collider_);
  return *collider_;
}

SoundPlayer& GameObject::addSoundPlayer() {
  sound_ = std::make_unique<SoundPlayer>(scene_.game());
  return *sound_;
}

void GameObject::attach(std::unique_ptr<Behaviour> behaviour) {
  // Binding comes before registering, since the scene asks a queued behaviour for its object
  // before creating it.
  behaviour->bind(*this);
  Behaviour& ref = *behaviour;
  behaviours_.push_back(std::move(behaviour));
  scene_.registerBehaviour(ref);
}

void GameObject::rememberStepStart() {
  // Only a moving body is ever drawn between two of its places.
  if (body_ && body_->body()->GetType() != b2_staticBody) stepStart_ = parent_ ? position().xy() : local_.xy();
}

void GameObject::pullFromBody() {
  if (!body_ || body_->body()->GetType() == b2_staticBody) return;
  b2Vec2 p = body_->body()->GetPosition();
  float angle = body_->body()->GetAngle() * kDegrees;
  // Write the fields directly: going through setPosition would push the place back into Box2D.
  if (!parent_) {
    local_ = {p.x, p.y, local_.z};
    rotation_.z = angle;
    return;
  }
  Vec3 pp = parent_->position();
  Vec2 s = parent_->scale();
  Vec2 d = rotate(Vec2{p.x, p.y} - pp.xy(), -parent_->rotation().z);
  // Box2D knows no depth, so the local z is kept.
  local_ = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, local_.z};
  rotation_.z = angle - parent_->rotation().z;
}

}  // namespace platform
