#pragma once

#include "platform/headless/TempFolder.hpp"

namespace levelgen {

/// A private folder under the system's temp folder for one table's preferences and data, so a
/// run of the tool never touches a player's files; removed with everything in it at the end.
class TempFolder : public platform::TempFolder {
 public:
  TempFolder();
};

}  // namespace levelgen
