#pragma once

#include "platform/base/Vec2.hpp"

namespace platform {

/// A screen position in pixels, y down from the top edge. Kept in double precision so that a
/// world point turned into pixels and back comes out as the same float.
struct ScreenPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(ScreenPoint, ScreenPoint) = default;
};

/// The strips along the screen's edges, in pixels, that a notch, a rounded corner or the system's
/// bars cover: drawn under, but nothing a finger or an eye needs goes there.
struct SafeArea {
  double left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(SafeArea, SafeArea) = default;
};

/// What the player did in one frame: the primary pointer (mouse or first finger) and the back key.
struct InputFrame {
  bool pressed = false;   // went down in this frame
  bool released = false;  // went up in this frame
  bool held = false;      // is down at the end of this frame
  ScreenPoint position;
  bool back = false;  // the back key went down in this frame
};

/// The input the behaviours read during a frame and its physics steps.
class Input {
 public:
  void beginFrame(const InputFrame& frame) { frame_ = frame; }
  void setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  /// The screen's pixels per CSS pixel (a phone's devicePixelRatio); 0 where nobody said, and a
  /// scene then lays out as for a desktop screen.
  void setPixelRatio(double ratio) { pixelRatio_ = ratio; }
  void setSafeArea(SafeArea area) { safeArea_ = area; }

  bool pointerPressed() const { return frame_.pressed; }
  bool pointerReleased() const { return frame_.released; }
  bool pointerHeld() const { return frame_.held; }
  ScreenPoint pointerScreen() const { return frame_.position; }
  bool backPressed() const { return frame_.back; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  const InputFrame& frame() const { return frame_; }
  double pixelRatio() const { return pixelRatio_; }
  SafeArea safeArea() const { return safeArea_; }

 private:
  InputFrame frame_;
  int width_ = 1280;
  int height_ = 720;
  double pixelRatio_ = 0;
  SafeArea safeArea_;
};

}  // namespace platform
