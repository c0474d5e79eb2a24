#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/BallPosition.hpp"

namespace table {

/// What the cue ball met, told by the other object's name.
enum class Touch : std::uint8_t { Cushion, Red, Yellow, Other };

/// The stroke as the cue ball took it: the angle in radians from +y toward +x (the aim, or the
/// random direction drawn for a stroke without one), the force (the slider's strength times the
/// full pull's force) and the spin chosen on the selector when it was fired.
struct ShotStroke {
  float angle = 0;
  float force = 0;
  float spinAngle = 0;
  float spinLevel = 0;

  bool operator==(const ShotStroke&) const = default;
};

/// One shot, from its stroke to the next: where the balls stood, the stroke, and every contact
/// of the cue ball in order. A contact made after the rating and before the next stroke still
/// belongs to it, as the table counts it.
class Shot {
 public:
  /// Contacts a shot holds without growing its storage: the longest proving stroke of the
  /// catalogue meets nine things, a long random shot about as many. A shot that meets more still
  /// keeps and counts every one; its storage grows then and keeps that room from then on.
  static constexpr std::size_t kRoom = 64;

  /// A shot with room for its contacts made now, so that playing it allocates nothing.
  Shot() { contacts.reserve(kRoom); }

  BallPosition from;
  ShotStroke stroke;
  std::vector<Touch> contacts;
  /// The cushions met while one of the object balls was still untouched: they stop counting
  /// once the carom is made.
  std::int32_t cushionsBeforeCarom = 0;

  /// Back to a shot before its stroke, nothing met; the contacts' room stays, so that the next
  /// shot is played without allocating.
  void restart();
  /// Counts a contact as it begins.
  void add(Touch touch);
  /// Both object balls touched.
  bool carom() const { return carom_; }
  std::int32_t hits(Touch touch) const;
  std::int32_t contactCount() const { return static_cast<std::int32_t>(contacts.size()); }

  bool operator==(const Shot&) const = default;

 private:
  bool carom_ = false;
};

}  // namespace table
