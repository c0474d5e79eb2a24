#pragma once

#include <stdexcept>

namespace platform {

/// SDL could not give the game what it cannot run without: a display, a renderer, its font.
class SdlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
