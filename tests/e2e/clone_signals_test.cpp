// SPDX-License-Identifier: GPL-3.0-or-later
// A transfer ended by SIGTERM, SIGHUP or SIGINT leaves the port free: an
// ordinary user can open it again at once (its exclusive use would
// otherwise outlive the program while the far end holds the line open).
// CI runs as root, which exclusive use does not stop, so the program and
// the check run as the user nobody, who is given the simulator's line and
// a copy of the program that user can reach.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"
#include "tests/support/ordinary_user.h"

namespace {

// The program as it is started: dropped to nobody when the tests run as
// root, as it is otherwise.
std::string Launcher(const std::string& program) {
  return RunningAsSuperuser() ? "/usr/bin/setpriv" : program;
}
std::vector<std::string> Arguments(const std::string& program) {
  if (!RunningAsSuperuser()) return {};
  const std::string id = std::to_string(Nobody);
  return {"--reuid=" + id, "--regid=" + id, "--clear-groups", program};
}

// Opens the device as the user the program ran as: 0, or the errno.
int OpenAsTheProgramsUser(const std::string& path) {
  return AsOrdinaryUser([&] {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    return fd >= 0 ? 0 : errno;
  });
}

// One signal per test, so that they run side by side.
class CloneSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(CloneSignalsTest, ATransferEndedByItLeavesThePortFree) {
  const int signal = GetParam();
  if (RunningAsSuperuser() && access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "setpriv is needed to run the program as an ordinary user";
  }
  const ProgramForOrdinaryUser program(RZ5270_BINARY);
  if (program.Path().empty()) GTEST_SKIP() << program.Problem();
  struct Direction {
    const char* Command;   // the Clone menu's letter
    const char* Progress;  // shown once records are on the way
  };
  const Direction directions[] = {{"T", "Receiving oo"}, {"P", "Sending oo"}};
  for (const Direction& direction : directions) {
    SCOPED_TRACE(direction.Progress);
    CloneSim sim({"--pace", RZ5270_BUILD_DIR "/R40_USA.INI"});
    ASSERT_FALSE(sim.Path.empty());
    ASSERT_TRUE(GiveToOrdinaryUser(sim.Path));
    TmuxSession s(Arguments(program.Path()), {{"RZ5270_COM1", sim.Path}}, "/",
                  Launcher(program.Path()));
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
