#pragma once
// The real `lunhui` binary as a child process: commands to its standard input through a pipe (or
// from a file), answers read line by line from its standard output. The child may run under a
// file-size limit or as a user for whom permission bits count, as a player's machine may have it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/other_user.h"

namespace lunhui {

// How the child runs.
struct SimProcessSetup {
  bool asOtherUser = false;             // as nobody (support/other_user.h)
  std::optional<rlim_t> fileSizeLimit{};  // RLIMIT_FSIZE in bytes (ulimit -f), the soft limit only
  std::filesystem::path input{};        // standard input from this file; empty: the pipe of send()
  std::filesystem::path errors{};       // standard error to this file; empty: the test's own
};

class SimProcess {
 public:
  using Setup = SimProcessSetup;

  // `binary` with `arguments` (argv[1] on).
  SimProcess(const char* binary, const std::vector<std::string>& arguments, Setup setup = {}) {
    ::signal(SIGPIPE, SIG_IGN);  // a child that is gone must not take the test with it
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) runChild(binary, arguments, setup, toChild, fromChild);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~SimProcess() {
    kill();
    closeInput();
    ::close(out_);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Whether all of `lines` went down the pipe (not, once the child has gone).
  bool send(const std::string& lines) {
    std::size_t sent = 0;
    while (sent < lines.size()) {
      const ssize_t n = ::write(in_, lines.data() + sent, lines.size() - sent);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // The next answer line, or "" once the process has gone.
  std::string answer() {
    std::string line;
    char c = 0;
    while (::read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  // Ends the input and waits for the child to end by itself: its wait status.
  int wait() {
    closeInput();
    while (!answer().empty()) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  [[noreturn]] static void runChild(const char* binary, const std::vector<std::string>& arguments, const Setup& setup,
                                    int toChild[2], int fromChild[2]) {
    if (setup.input.empty()) {
      ::dup2(toChild[0], 0);
    } else {
      const int input = ::open(setup.input.c_str(), O_RDONLY);
      if (input < 0) ::_exit(125);
      ::dup2(input, 0);
    }
    ::dup2(fromChild[1], 1);
    if (!setup.errors.empty()) {
      const int errors = ::open(setup.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (errors < 0) ::_exit(125);
      ::dup2(errors, 2);
    }
    ::close(toChild[1]);
    ::close(fromChild[0]);
    if (setup.fileSizeLimit) {
      rlimit limit{};
      if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
      limit.rlim_cur = *setup.fileSizeLimit;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
    }
    if (setup.asOtherUser && !becomeOtherUser()) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary, argv.data());
    ::_exit(127);
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

}  // namespace lunhui
