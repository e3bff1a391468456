// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {
// What is waiting on fd, without blocking.
std::string Drain(int fd) {
  std::string bytes;
  char buffer[512];
  pollfd waiting{fd, POLLIN, 0};
  while (poll(&waiting, 1, 0) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // poll also returns for a hang-up or an error, where read gives 0 or -1; without this exit the
    // loop would never end.
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}
}  // namespace

// The bar has 24 cells and rounds down: 8 of 32 fills 6, and 31 of 32 fills 23. The time left
// scales the elapsed time by the records still to come: 3 s for 8 leaves 3 * 24 / 8 = 9 s, and 40
// s for 1 leaves 1240 s, shown as 20:40. No time appears before the first record or after the
// last.
TEST(ProgressBarTest, Text) {
  const struct {
    int Done, Total;
    double Elapsed;
    std::string Text;
  } cases[] = {
      {0, 32, 0.0, "reading  [------------------------]  0/32"},
      {8, 32, 3.0, "reading  [######------------------]  8/32  0:09 left"},
      {31, 32, 62.0, "reading  [#######################-]  31/32  0:02 left"},
      {32, 32, 13.0, "reading  [########################]  32/32"},
      {1, 32, 40.0, "reading  [------------------------]  1/32  20:40 left"},
      {40, 32, 1.0, "reading  [########################]  32/32"},  // never past the end
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressText("reading", c.Done, c.Total, c.Elapsed), c.Text) << c.Done;
}

TEST(ProgressBarTest, DrawsOnATerminalOnlyAndClearsItsLine) {
  // The bar draws on the slave end, which counts as a terminal, and the test reads the output from
  // the master.
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  {
    ProgressBar bar(slave, false);
    EXPECT_TRUE(bar.Shown());
    bar.Start("writing", 32);
    bar.Records(32);
    bar.Finish();
  }
  const std::string drawn = Drain(master);
  EXPECT_NE(drawn.find("\rwriting  ["), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("32/32"), std::string::npos) << drawn;
  // The last thing drawn blanks the bar and goes back to the line's start.
  const std::string last = drawn.substr(drawn.rfind("32/32") + 5);
  EXPECT_EQ(last.find_first_not_of(" \r"), std::string::npos) << last;
  {
    ProgressBar quiet(slave, true);
    EXPECT_FALSE(quiet.Shown());
    quiet.Start("reading", 32);
    quiet.Records(5);
  }
  // The earlier Drain emptied the master, so anything found here would come from the quiet bar.
  EXPECT_EQ(Drain(master), "");
  close(master);
  close(slave);
}

TEST(ProgressBarTest, NothingOnAPipe) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  {
    ProgressBar bar(pipeEnds[1], false);
    EXPECT_FALSE(bar.Shown());
    bar.Start("reading", 32);
    bar.Records(16);
  }
  // The write end has to be closed before the read: an empty pipe without writers gives 0 at once,
  // while one still open for writing would block.
  close(pipeEnds[1]);
  char c;
  EXPECT_EQ(read(pipeEnds[0], &c, 1), 0);
  close(pipeEnds[0]);
}
