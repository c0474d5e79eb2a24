#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {

/// What a failed file operation reports. The kinds are few and stable so callers and logs can
/// tell a missing file from a refused one from a failing disk.
struct IoError {
  /// The kind of an operation this user may not do on a file that is there.
  static constexpr const char* kRefused = "UnauthorizedAccessException";

  std::string kind;
  std::string message;

  /// "kind: message", e.g. "IOException: No space left on device".
  std::string text() const { return kind + ": " + message; }

  static IoError fromErrno(int code) {
    switch (code) {
      case ENOENT:
        return {"FileNotFoundException", std::strerror(code)};
      case ENOTDIR:
        return {"DirectoryNotFoundException", std::strerror(code)};
      case EACCES:
      case EPERM:
      case EROFS:
        return {kRefused, std::strerror(code)};
      default:
        return {"IOException", std::strerror(code)};
    }
  }

  static IoError fromErrorCode(const std::error_code& code) {
    if (code.category() == std::generic_category() || code.category() == std::system_category())
      return fromErrno(code.value());
    return {"IOException", code.message()};
  }
};

}  // namespace platform
