#pragma once

#include <deque>

#include "platform/scene/Input.hpp"

namespace platform {

/// The player's input in the order it happened, handed to the game one frame at a time. A frame
/// gets every move up to the next press, release or back, and at most one of those, so a quick
/// click that went down and up between two frames still reads as a press frame then a release
/// frame.
class InputQueue {
 public:
  enum class Kind { Move, Down, Up, Back };
  struct Event {
    Kind kind = Kind::Move;
    ScreenPoint at;
  };

  void push(Event event) { pending_.push_back(event); }
  /// The next frame's input; what stays queued goes to the frames after it.
  InputFrame next();
  /// A frame of no news: where the pointer is and whether it is held, with everything queued
  /// left for later.
  InputFrame still() const;
  bool empty() const { return pending_.empty(); }
  /// Every point queued, and where the pointer is, through `to` (the screen changed size).
  template <class Map>
  void remap(Map to) {
    for (Event& e : pending_)
      if (e.kind != Kind::Back) e.at = to(e.at);
    position_ = to(position_);
  }

 private:
  std::deque<Event> pending_;
  ScreenPoint position_;
  bool held_ = false;
};

}  // namespace platform
