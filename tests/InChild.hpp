#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

/// Runs `body` in a child process and gives its exit code, or 100 plus the signal that ended it.
/// With a time limit the child is stopped by SIGALRM (100 + 14) when it takes longer: a read
/// that waits forever fails the test instead of hanging it.
inline int inChild(const std::function<int()>& body, unsigned seconds = 0) {
  pid_t child = fork();
  if (child == 0) {
    if (seconds) alarm(seconds);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}
