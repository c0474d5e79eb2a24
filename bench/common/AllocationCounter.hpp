#pragma once

#include <cstdint>

namespace bench {

/// Counts every operator new of the process: a bench that links this replaces the global
/// operator new and delete with ones that count and then use malloc and free.
class AllocationCounter {
 public:
  /// Allocations made through operator new since the process began.
  static std::uint64_t count();
};

}  // namespace bench
