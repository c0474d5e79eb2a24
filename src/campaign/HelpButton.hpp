#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace campaign {

class Lesson;

/// The small "?" on the table: brings the lesson back. On a new player's first Campaign table
/// it shows the lesson by itself, once.
class HelpButton : public platform::SpriteButton {
 public:
  HelpButton() : SpriteButton(2.0f) {}

  Lesson* lesson = nullptr;

  /// Measures the button; on a first Campaign table, starts the lesson.
  void onCreate() override;

 protected:
  /// A completed click starts the lesson from its beginning.
  void onClick() override;
};

}  // namespace campaign
