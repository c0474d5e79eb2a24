#pragma once

#include "platform/scene/Frontend.hpp"

namespace platform {

/// No window: a screen of a fixed size that nobody sees, no live input, frames back to back.
class HeadlessFrontend : public Frontend {
 public:
  /// A pixel ratio of 0 lays the scenes out as for a desktop screen.
  HeadlessFrontend(int width = 1280, int height = 720, double pixelRatio = 0)
      : width_(width), height_(height), pixelRatio_(pixelRatio) {}

  bool live() const override { return false; }
  InputFrame poll() override { return {}; }
  bool closeRequested() const override { return false; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  double pixelRatio() const override { return pixelRatio_; }
  double measureFrame() override { return 0; }
  void present(Game&) override {}
  std::optional<std::string> screenshot(const std::filesystem::path&) override {
    return "a screenshot needs a window (run without --headless, e.g. with SDL_VIDEODRIVER=offscreen)";
  }

 private:
  int width_;
  int height_;
  double pixelRatio_;
};

}  // namespace platform
