#pragma once

#include <stdexcept>

namespace crashharness {

/// A check of the harness failed: the message says which file and what was wrong with it.
class HarnessFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace crashharness
