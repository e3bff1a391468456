// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/dos_shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/errors.h"
#include "tests/support/fake_shell.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/temp_dir.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {

std::string CurrentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

class DosShellTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Dir.MakeDirectory("program");
    Dir.MakeDirectory("work");
    Dir.MakeDirectory("later");
    ASSERT_EQ(chdir((Dir / "program").c_str()), 0);
    Program.ShellDirectory = Dir / "work";
  }
  TempDir Dir;
  FakeInterpreter Shell;
};

// The shell starts where the last one was left; the program goes back to
// its own directory; the terminal is handed over and taken back.
TEST_F(DosShellTest, StartsWhereTheLastRunWasLeftAndComesBack) {
  Shell.LeaveIn = Dir / "later";
  DosShell();
  EXPECT_EQ(Shell.StartedIn, Dir / "work");
  EXPECT_EQ(Program.ShellDirectory, Dir / "later");
  EXPECT_EQ(CurrentDirectory(), Dir / "program");
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Term.Suspends, 1);
  EXPECT_EQ(Term.Resumes, 1);

  Shell.LeaveIn = "";  // could not be learned: the next run starts there again
  DosShell();
  EXPECT_EQ(Shell.StartedIn, Dir / "later");
  EXPECT_EQ(Program.ShellDirectory, Dir / "later");
}

TEST_F(DosShellTest, ScreenIsSetUpAgainAtTheTerminalsNewSize) {
  Locate(5, 5);
  WriteText("sheet");
  Term.Cols = 100;
  Term.Rows = 30;
  DosShell();
  EXPECT_EQ(Console.ScreenCols, 100);
  EXPECT_EQ(Console.ScreenRows, 30);
  EXPECT_EQ(ScreenText(5, 5, 9), "     ");
}

TEST_F(DosShellTest, AShellDirectoryThatIsGoneStartsTheShellWhereTheProgramIs) {
  Program.ShellDirectory = Dir / "removed";
  DosShell();
  EXPECT_EQ(Shell.StartedIn, Dir / "program");
  EXPECT_EQ(CurrentDirectory(), Dir / "program");
  EXPECT_EQ(Errors.LastError, 0);
}

// The way back fails when the program's own directory went away meanwhile;
// the error is left for the status line.
TEST_F(DosShellTest, AProgramDirectoryRemovedMeanwhileIsReported) {
  struct RemovingInterpreter : FakeInterpreter {
    std::string Victim;
    std::string Run() override {
      rmdir(Victim.c_str());
      return FakeInterpreter::Run();
    }
  } removing;
  removing.Victim = Dir / "program";
  DosShell();
  EXPECT_EQ(Errors.LastError, 76);
  EXPECT_EQ(removing.Runs, 1);
}

}  // namespace
