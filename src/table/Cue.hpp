#pragma once

#include "platform/base/Color.hpp"
#include "platform/scene/Behaviour.hpp"
#include "table/Boundary.hpp"

namespace platform {
class Game;
class GameObject;
class LineDrawing;
class Sprite;
}  // namespace platform

namespace table {

/// The cue stick and the aim line: a press inside the table while the balls rest starts an aim,
/// and while it lasts the line runs from the cue ball to the first collider toward the pointer.
class Cue : public platform::Behaviour {
 public:
  using Boundary = table::Boundary;

  /// Part of the shot state: one per Game, kept across scene loads.
  struct ClassWide {
    platform::LineDrawing* line = nullptr;
    platform::Sprite* m_Renderer = nullptr;
    bool cueLineVisible = false;
    float angle = 0;
  };
  static ClassWide& classWide(platform::Game& game);

 private:
  platform::Vec2 cueSize;

 public:
  platform::GameObject* BoundaryHolder = nullptr;

 private:
  Boundary cueBoundary;

 public:
  platform::Color material{1, 1, 1, 0.85f};

 private:
  bool aiming = false;

 public:
  /// Measures the cue, reads the table's bounds and creates the aim line object "Line".
  void onCreate() override;
  /// Shows or hides cue and line, then follows an aim while the balls rest.
  void onFrame() override;
  /// The table's playing area, where a press starts an aim.
  std::optional<platform::Bounds> pressZone() const override;

 private:
  void createLine();
  static void ShowCueAndLine(ClassWide& s);
  static void HideCueAndLine(ClassWide& s);
};

}  // namespace table
