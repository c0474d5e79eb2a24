/*
 * Runs a program as a child process with its three standard streams tied to files in a temporary
 * folder. The constructor writes the input, forks and executes; the parent then follows the child
 * by its pid alone. A child's exit can be collected only once, so running() stores it in status_,
 * and the other methods go through running() before they send a signal or wait.
 */
#include "GameProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

std::vector<std::string> environmentWith(const GameProcess::Environment& changes) {
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    auto eq = entry.find('=');
    // Splits at the first '=', so "A=b=c" gives the name A and the value "b=c".
    if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value)
      all[name] = *value;
    else
      all.erase(name);
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : all) out.push_back(name + "=" + value);
  return out;
}

// The result borrows the strings' own buffers: they must outlive it and stay unchanged. The
// closing null is how exec finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A child killed by SIGKILL, number 9, gives 137.
int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& argv, const Environment& env, const std::string& input) {
  files_.write("stdin", input);
  std::string in = (files_ / "stdin").string(), out = (files_ / "stdout").string(), err = (files_ / "stderr").string();
  std::vector<std::string> args = argv, vars = environmentWith(env);
  auto argp = pointers(args), envp = pointers(vars);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + args.front());
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that crashes leaves no game running
    int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                  open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    for (int i = 0; i < 3; ++i) dup2(fds[i], i);
    execvpe(argp[0], argp.data(), envp.data());
    // Reached only if the exec failed; 127 is the shell's code for a command not found. _exit
    // skips the exit handlers and stream buffers copied from the test process.
    _exit(127);
  }
}

GameProcess::~GameProcess() {
  if (!running()) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
}

bool GameProcess::running() {
  if (status_ || pid_ <= 0) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child lives and its pid once it has ended.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = exitCode(status);
  return false;
}

int GameProcess::wait(std::chrono::seconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
      // No real exit gives -1, since exit codes and signal deaths are never negative.
      status_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return *status_;
}

void GameProcess::signal(int number) {
  // Asking running() first keeps the signal from a pid already collected, which the system may
  // have given to another process.
  if (running()) kill(pid_, number);
}

std::string GameProcess::out() const { return readWhole(files_ / "stdout"); }
std::string GameProcess::err() const { return readWhole(files_ / "stderr"); }
