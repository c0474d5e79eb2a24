/*
 * Owns one table per thread and deals job indices from a shared counter, so a thread that finishes
 * early takes the next index at once.
 */
#include "WorkerPool.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace levelgen {

WorkerPool::WorkerPool(unsigned threads, TableRun::Mode mode, const std::filesystem::path& assets) {
  // hardware_concurrency may return 0 when it cannot tell; the floor of 1 keeps tables_[0] valid
  // for forEach.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < threads; ++i) tables_.push_back(std::make_unique<TableRun>(mode, assets));
}

WorkerPool::~WorkerPool() = default;

void WorkerPool::forEach(std::size_t count, const Job& job) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&](TableRun& table) {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        job(i, table);
      } catch (...) {
        std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        // Moves the counter past the end: jobs already running finish, indices not yet dealt are
        // skipped.
        next = count;
      }
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t t = 1; t < tables_.size(); ++t) threads.emplace_back(work, std::ref(*tables_[t]));
  // The calling thread plays on table 0, so 4 tables start only 3 threads.
  work(*tables_[0]);
  // Joined before the rethrow, since the workers use this call's locals by reference.
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

long long WorkerPool::steps() const {
  long long sum = 0;
  for (const auto& t : tables_) sum += t->steps();
  return sum;
}

}  // namespace levelgen
