/*
 * Starts a command with its stderr on a pipe, reads that pipe to its end, reaps the child and
 * turns what came back into a ProcessRun. Times are nanoseconds on CLOCK_MONOTONIC, which
 * processes on one machine share, so a stamp printed by the child can be set against the parent's
 * start.
 */
#include "ProcessRun.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bench {

namespace {

long long now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/// This process's environment with the settings over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // Comparing with the "=" included keeps a setting for PATHS from replacing PATH.
    for (const std::string& s : settings) replaced = replaced || s.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

ProcessRun ProcessRun::of(const std::vector<std::string>& command, const std::vector<std::string>& settings) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("carom: no pipe for the child");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on stderr does not inherit O_CLOEXEC and survives the exec, while the pipe's own two
  // descriptors close there.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = environmentWith(settings);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  long long start = now();
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go, or readAll would never see the end of the pipe.
  close(pipeFds[1]);
  if (failed != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("carom: cannot start " + command[0]);
  }
  // Read before waiting: a child that fills the pipe would otherwise block and never exit.
  std::string err = readAll(pipeFds[0]);
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);

  ProcessRun run;
  run.wallMs = static_cast<double>(now() - start) / 1e6;
  run.maxResidentKb = usage.ru_maxrss;
  // A child killed by a signal gets a nonzero code too: signal 11 gives 128 + 11 = 139.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    long long at = 0;
    char size[32] = "";
    if (std::sscanf(line.c_str(), "bench-first-frame-ns %lld %31s", &at, size) >= 1) {
      // With start at 5000000000 and a stamp of 5012500000 this gives 12.5 ms.
      run.firstFrameMs = static_cast<double>(at - start) / 1e6;
      run.frameSize = size;
    } else
      run.errors += line + "\n";
  }
  return run;
}

}  // namespace bench
