/*
 * Passes the tool's own name to the platform's temp folder.
 */
#include "TempFolder.hpp"

namespace levelgen {

TempFolder::TempFolder() : platform::TempFolder("carom-levelgen") {}

}  // namespace levelgen
