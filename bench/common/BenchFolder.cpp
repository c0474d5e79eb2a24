/*
 * Gives benches their input files: a failed write becomes an exception naming the path, and the
 * catalogue is built as 2400 identical rows.
 */
#include "BenchFolder.hpp"

#include <stdexcept>

namespace bench {

void BenchFolder::write(const std::string& name, const std::string& text) const {
  if (!TempFolder::write(name, text)) throw std::runtime_error("carom: cannot write " + (path() / name).string());
}

std::string BenchFolder::standInCatalogue() {
  std::string text = "stand-in catalogue\n";
  for (int i = 0; i < 2400; ++i) text += "-3.9;-1.5;2.1;-0.6;-3.9;-0.6\n";
  return text;
}

}  // namespace bench
