#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "TableRun.hpp"

namespace levelgen {

/// Threads that each own a table and play shots on it. Work is handed out by index and every
/// result is stored by index, so what comes out does not depend on the number of threads or on
/// which thread ran what.
class WorkerPool {
 public:
  /// 0 threads means one per core.
  WorkerPool(unsigned threads, TableRun::Mode mode, const std::filesystem::path& assets);
  ~WorkerPool();

  unsigned size() const { return static_cast<unsigned>(tables_.size()); }

  /// A job for one index, on the table of the thread that runs it. It runs on a worker thread:
  /// it may use only that table and write only the slot of its own index.
  using Job = std::function<void(std::size_t index, TableRun& table)>;
  /// Runs the job for every index from 0 to count - 1 and returns when all are done; the first
  /// exception a job throws is thrown again here.
  void forEach(std::size_t count, const Job& job);

  /// Physics steps played on all the tables so far.
  long long steps() const;

 private:
  std::vector<std::unique_ptr<TableRun>> tables_;
};

}  // namespace levelgen
