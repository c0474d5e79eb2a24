#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Assets.hpp"
#include "platform/Frontend.hpp"
#include "platform/sdl/InputQueue.hpp"
#include "platform/sdl/PointerTranslator.hpp"
#include "platform/sdl/SceneRenderer.hpp"
#include "platform/sdl/SdlPtr.hpp"
#include "platform/sdl/SdlVideo.hpp"
#include "platform/sdl/WindowScale.hpp"

namespace platform {

/// The game in a real window: SDL's renderer draws the scene, the mouse or first finger is the
/// pointer, Escape or Android's back key is the back key. Throws SdlError when there is no
/// display or the game's font is missing.
class SdlFrontend : public Frontend {
 public:
  SdlFrontend(int width, int height, bool fullscreen, std::filesystem::path assetsRoot);

  bool live() const override { return true; }
  InputFrame poll() override;
  bool closeRequested() const override { return closeRequested_; }
  /// The renderer's output in pixels, which a high-DPI screen makes larger than the window.
  int width() const override;
  int height() const override;
  double measureFrame() override;
  void present(Game& game) override;
  std::optional<std::string> screenshot(const std::filesystem::path& file) override;

  /// Window coordinates against the renderer's pixels, as of now.
  WindowScale scale() const;
  SDL_Window* window() const { return window_.get(); }

 private:
  void openWindow(int width, int height, bool fullscreen);
  void openRenderer();

  SdlVideo video_;  // first in, last out: everything below needs SDL up
  WindowPtr window_;
  RendererPtr renderer_;
  Assets assets_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;  // after the renderer: its textures go first
  PointerTranslator translator_;
  InputQueue queue_;
  bool closeRequested_ = false;
  std::uint64_t lastCounter_ = 0;
  Game* lastGame_ = nullptr;
};

}  // namespace platform
