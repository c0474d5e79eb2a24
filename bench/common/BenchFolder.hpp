#pragma once

#include <string>

#include "platform/headless/TempFolder.hpp"

namespace bench {

/// A fresh folder under the system's temp folder for one bench's prefs, saves and stand-in files,
/// removed with everything in it at the end.
class BenchFolder : public platform::TempFolder {
 public:
  BenchFolder() : TempFolder("carom-bench") {}

  /// Writes the file whole, or throws: a bench never measures without its files.
  void write(const std::string& name, const std::string& text) const;

  /// A stand-in level catalogue: a header and 2400 copies of the Practice layout, for as long as
  /// the real one is not there.
  static std::string standInCatalogue();
};

}  // namespace bench
