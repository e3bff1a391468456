// A transfer ended by SIGTERM, SIGHUP or SIGINT leaves the port free: an
// ordinary user can open it again at once (its exclusive use would
// otherwise outlive the program while the far end holds the line open).
// CI runs as root, which exclusive use does not stop, so the program and
// the check run as the user nobody, who is given the simulator's line.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"

namespace {

constexpr uid_t Nobody = 65534;

// The program as it is started: dropped to nobody when the tests run as
// root, as it is otherwise.
std::string Program() {
  return geteuid() == 0 ? "/usr/bin/setpriv" : RZ5270_BINARY;
}
std::vector<std::string> Arguments() {
  if (geteuid() != 0) return {};
  return {"--reuid=65534", "--regid=65534", "--clear-groups", RZ5270_BINARY};
}

// Opens the device as the user the program ran as: 0, or the errno.
int OpenAsTheProgramsUser(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
      _exit(255);
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    _exit(fd >= 0 ? 0 : errno);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One signal per test, so that they run side by side.
class CloneSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(CloneSignalsTest, ATransferEndedByItLeavesThePortFree) {
  const int signal = GetParam();
  if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "setpriv is needed to run the program as an ordinary user";
  }
  struct Direction {
    const char* Command;   // the Clone menu's letter
    const char* Progress;  // shown once records are on the way
  };
  const Direction directions[] = {{"T", "Receiving oo"}, {"P", "Sending oo"}};
  for (const Direction& direction : directions) {
    SCOPED_TRACE(direction.Progress);
    CloneSim sim({"--pace", RZ5270_BUILD_DIR "/R40_USA.INI"});
    ASSERT_FALSE(sim.Path.empty());
    if (geteuid() == 0) {
      ASSERT_EQ(chown(sim.Path.c_str(), Nobody, Nobody), 0);
    }
    TmuxSession s(Arguments(), {{"RZ5270_COM1", sim.Path}}, "/", Program());
    ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
    s.SendKeys({"Escape", "C", direction.Command});
    ASSERT_TRUE(s.WaitForRow(25, direction.Progress)) << s.ScreenText();
    kill(s.ProgramPid(), signal);
    EXPECT_EQ(s.WaitForExit(), 0);
    EXPECT_EQ(OpenAsTheProgramsUser(sim.Path), 0) << "the port stays locked";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, CloneSignalsTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
