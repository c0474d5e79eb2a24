#pragma once

namespace platform {

/// SDL's video and event subsystems with SDL_image and SDL_ttf, up for as long as it lives.
/// Throws SdlError("no display: ...") when there is no display to open.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace platform
