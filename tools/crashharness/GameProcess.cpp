/*
 * Runs the game as a child process connected by two pipes, one for commands and one for its
 * output. The constructor forks, and the child rearranges its descriptors, limits and user before
 * it becomes the game. Output is gathered in a buffer that readLine cuts into lines. Both ways of
 * ending the child go through reap, which records the exit code and sets ended_, so that a pid
 * already reaped is not signalled or waited for again.
 */
#include "GameProcess.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace crashharness {

namespace {

constexpr uid_t kNobody = 65534;

/// Runs in the child between fork and exec: only async-signal-safe calls, then _exit on failure.
[[noreturn]] void becomeGame(const GameProcess::Launch& launch, int in, int out, char* const* argv) {
  // Opened before the user changes, so the file may lie where uid 65534 cannot write. The dup2
  // copies lack close-on-exec and survive into the game, while the original descriptors close.
  int err = open(launch.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
  if (launch.fileSizeLimit >= 0) {
    rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit), static_cast<rlim_t>(launch.fileSizeLimit)};
    // Ignored, SIGXFSZ stays ignored across exec, so a write past the limit fails with EFBIG.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(126);
  }
  // Groups and gid go first, since after setuid the process no longer has the right to change
  // them.
  if (launch.asNobody && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
    _exit(126);
  execv(launch.binary.c_str(), argv);
  _exit(127);
}

}  // namespace

GameProcess::GameProcess(const Launch& launch) {
  std::vector<std::string> words{launch.binary.string()};
  words.insert(words.end(), launch.args.begin(), launch.args.end());
  // The pointers refer into words, which must not change from here on. The list is built before
  // the fork because allocating is not async-signal-safe.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int toGame[2], fromGame[2];
  if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) becomeGame(launch, toGame[0], fromGame[1], argv.data());
  close(toGame[0]);
  // If this copy of the write end stayed open, reading would never reach the end of the output
  // after the game exits.
  close(fromGame[1]);
  in_ = toGame[1];
  out_ = fromGame[0];
}

GameProcess::~GameProcess() {
  if (!ended_) kill();
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
}

void GameProcess::send(std::string_view commands) {
  while (!commands.empty() && in_ >= 0) {
    // EPIPE is returned only where SIGPIPE is ignored or blocked; by default the signal would end
    // the harness.
    ssize_t n = write(in_, commands.data(), commands.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the game has gone: EPIPE
    commands.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::optional<std::string> GameProcess::readLine(Clock::time_point deadline) {
  for (;;) {
    // Buffered lines are handed out first, even past the deadline: after one read of "a\nb\n" the
    // second call returns "b" without polling. An unfinished last line is not returned.
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

void GameProcess::kill() {
  if (ended_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  reap(status);
}

int GameProcess::wait() {
  int status = 0;
  if (!ended_) reap(status);
  return exitCode_;
}

void GameProcess::reap(int& status) {
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace crashharness
