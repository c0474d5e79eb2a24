#pragma once

#include <filesystem>

namespace platform {

/// Finds the game's one typeface on this machine: where Debian's fonts-dejavu-core puts it, else
/// through fontconfig. The browser build packs the file where Debian puts it.
class FontLocator {
 public:
  /// The DejaVu Sans Bold file. Throws SdlError when fontconfig only offers a stand-in.
  static std::filesystem::path dejaVuSansBold();
};

}  // namespace platform
