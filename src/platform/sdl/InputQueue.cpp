/*
 * Folds queued events into one frame's input: moves collapse into the latest position until a
 * press, release or back ends the frame. Position and held state carry over between frames.
 */
#include "platform/sdl/InputQueue.hpp"

namespace platform {

InputFrame InputQueue::next() {
  InputFrame frame;
  bool discrete = false;
  while (!pending_.empty() && !discrete) {
    Event e = pending_.front();
    pending_.pop_front();
    discrete = e.kind != Kind::Move;
    // Back leaves the pointer where it was, since its event's position is not used.
    if (e.kind == Kind::Back) {
      frame.back = true;
      continue;
    }
    position_ = e.at;
    if (e.kind == Kind::Down) {
      frame.pressed = true;
      held_ = true;
    } else if (e.kind == Kind::Up) {
      frame.released = true;
      held_ = false;
    }
  }
  frame.held = held_;
  frame.position = position_;
  return frame;
}

InputFrame InputQueue::still() const {
  InputFrame frame;
  frame.held = held_;
  frame.position = position_;
  return frame;
}

}  // namespace platform
