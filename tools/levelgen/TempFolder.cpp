/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "TempFolder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace levelgen {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "carom-levelgen-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder in " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code the removal doesn't throw filesystem errors, which would end the program
  // from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace levelgen
