/*
 * Collects inotify events for a set of folders and reduces them to one yes or no per poll.
 */
#include "FileWatch.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace bench {

FileWatch::FileWatch(std::initializer_list<std::filesystem::path> folders)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ < 0) throw std::runtime_error("carom: no inotify for the bench");
  for (const auto& folder : folders) {
    // inotify can only watch a path that exists, so the folder is made first.
    std::filesystem::create_directories(folder);
    if (inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE) < 0)
      throw std::runtime_error("carom: cannot watch " + folder.string());
  }
}

FileWatch::~FileWatch() { close(fd_); }

bool FileWatch::changed() {
  alignas(inotify_event) char buffer[4096];
  bool any = false;
  for (;;) {
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      // Reads on until the queue is empty, so one burst of events is reported once; the
      // non-blocking descriptor then fails the read, ending the loop.
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;
  }
}

}  // namespace bench
