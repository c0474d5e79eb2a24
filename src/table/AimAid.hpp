#pragma once

#include "platform/base/Color.hpp"
#include "platform/scene/Behaviour.hpp"
#include "table/AimGeometry.hpp"

namespace platform {
class GameObject;
class PrefsStore;
}  // namespace platform

namespace table {

/// The aim aid beside the aim line: while the line shows, a ghost cue ball where the cue ball
/// first touches a ball or a cushion along the aim, and short stubs of where each ball goes from
/// there, each as long as its share of the cue ball's speed. It only draws: it reads the aim and
/// the balls' places and writes nothing the shot reads. The player can switch it off on the menu.
class AimAid : public platform::Behaviour {
 public:
  /// What the table scene hands the aid when it attaches it, all at once. The three drawn objects
  /// are switched on only while they show, so they must not carry the aid itself.
  struct Wiring {
    /// The four markers of the table's bounds: the cushions' faces.
    platform::GameObject* BoundaryHolder;
    /// The object balls, in the order the geometry numbers them.
    platform::GameObject* ballRed;
    platform::GameObject* ballYellow;
    /// The ghost cue ball (a sprite) and the two stubs (two-point lines).
    platform::GameObject* ghost;
    platform::GameObject* objectPath;
    platform::GameObject* cuePath;
  };
  explicit AimAid(Wiring wiring) : wired(wiring) {}

  /// The stubs' length for a ball that takes all of the cue ball's speed.
  static constexpr float kStubLength = 1.6f;

  /// Whether the player wants the aid: yes unless it was turned off, so also before the player
  /// ever touched the setting.
  static bool wanted(const platform::PrefsStore& prefs);

  /// Runs once as the table loads: reads the table's bounds and whether the player wants the aid,
  /// and hides it. The setting is read here only; the menu is where it changes.
  void onCreate() override;
  /// Every frame, after the cue has placed and switched the aim line: shows the aid while the
  /// line shows, hides it otherwise. It only reads the aim, the shot state and the balls, and
  /// writes nothing but its own three objects; it allocates nothing.
  void onFrame() override;

 private:
  const Wiring wired;
  AimGeometry geometry{{}, 0};
  bool shown = true;

  void show(const AimGeometry::Contact& contact, const platform::Vec2 (&balls)[2]);
  void hide();
  /// One stub from `from` along a unit direction, `share` of the full length but never into a
  /// cushion; switched off when too short to see.
  void stub(platform::GameObject& path, platform::Vec2 from, platform::Vec2 direction, float share);
};

}  // namespace table
