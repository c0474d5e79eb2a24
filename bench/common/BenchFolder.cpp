/*
 * Makes a uniquely named temp folder when constructed, fills it on request and deletes the whole
 * tree when destroyed.
 */
#include "BenchFolder.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {

BenchFolder::BenchFolder() {
  // mkdtemp replaces the six X's in this buffer, so the path is taken from it only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "carom-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("carom: cannot make a temp folder for the bench");
  path_ = pattern;
}

BenchFolder::~BenchFolder() {
  // With an error code remove_all reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void BenchFolder::write(const std::string& name, const std::string& text) const {
  auto file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Flushing first brings out errors of text still in the buffer.
  if (!out.flush()) throw std::runtime_error("carom: cannot write " + file.string());
}

std::string BenchFolder::standInCatalogue() {
  std::string text = "stand-in catalogue\n";
  for (int i = 0; i < 2400; ++i) text += "-3.9;-1.5;2.1;-0.6;-3.9;-0.6\n";
  return text;
}

}  // namespace bench
