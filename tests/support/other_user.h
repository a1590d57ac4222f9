#pragma once
// Runs a check in a child process as a user for whom permission bits count: root's writes ignore
// them, so a test of a folder that cannot be written runs its check as nobody when it is root.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lunhui {

// The uid and gid of nobody.
inline constexpr uid_t kOtherUser = 65534;

// Switches the calling process to nobody if it is root; false if that fails.
inline bool becomeOtherUser() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0;
}

// The exit code of `check` (an int from 0 to 125) run in a child process as nobody; 126 when the
// user cannot be switched, 127 when the check throws, -1 when the child did not exit.
template <class Check>
int exitCodeAsOtherUser(Check check) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (!becomeOtherUser()) ::_exit(126);
    try {
      ::_exit(check());
    } catch (...) {
      ::_exit(127);
    }
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace lunhui
