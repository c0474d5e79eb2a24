#pragma once

#include "platform/scene/Behaviour.hpp"

namespace campaign {

class Lesson;

/// The small "?" on the table: brings the lesson back. On a new player's first Campaign table
/// it shows the lesson by itself, once.
class HelpButton : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  Lesson* lesson = nullptr;

  /// Measures the button; on a first Campaign table, starts the lesson.
  void onCreate() override;
  /// A completed click starts the lesson from its beginning.
  void onFrame() override;
};

}  // namespace campaign
