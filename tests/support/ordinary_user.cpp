/*
 * Switches identity in a forked child, so the test process itself keeps its superuser rights.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunningAsSuperuser() {
  return geteuid() == 0;
}

bool GiveToOrdinaryUser(const std::string& path) {
  return !RunningAsSuperuser() || lchown(path.c_str(), Nobody, Nobody) == 0;
}

int AsOrdinaryUser(const std::function<int()>& step) {
  if (!RunningAsSuperuser()) return step();
  const pid_t child = fork();
  if (child == 0) {
    // The user id goes last: once it is given up, the child could no longer change its groups.
    if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(255);
    _exit(step());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
