#include "L_RPF3/dos_shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "L_RPF3/program_state.h"
#include "L_RPF3/screen.h"
#include "tests/support/fake_shell.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/temp_dir.h"

namespace {

std::string CurrentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

class DosShellTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    dir.MakeDirectory("program");
    dir.MakeDirectory("work");
    dir.MakeDirectory("later");
    ASSERT_EQ(chdir((dir / "program").c_str()), 0);
    Program.ShellDirectory = dir / "work";
  }
  TempDir dir;
  FakeInterpreter shell;
};

// The shell starts where the last one was left; the program goes back to
// its own directory; the terminal is handed over and taken back.
TEST_F(DosShellTest, StartsWhereTheLastRunWasLeftAndComesBack) {
  shell.LeaveIn = dir / "later";
  DosShell();
  EXPECT_EQ(shell.StartedIn, dir / "work");
  EXPECT_EQ(Program.ShellDirectory, dir / "later");
  EXPECT_EQ(CurrentDirectory(), dir / "program");
  EXPECT_EQ(Program.LastError, 0);
  EXPECT_EQ(Term.Suspends, 1);
  EXPECT_EQ(Term.Resumes, 1);

  shell.LeaveIn = "";  // could not be learned: the next run starts there again
  DosShell();
  EXPECT_EQ(shell.StartedIn, dir / "later");
  EXPECT_EQ(Program.ShellDirectory, dir / "later");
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
  Program.ShellDirectory = dir / "removed";
  DosShell();
  EXPECT_EQ(shell.StartedIn, dir / "program");
  EXPECT_EQ(CurrentDirectory(), dir / "program");
  EXPECT_EQ(Program.LastError, 0);
}

// The way back fails when the program's own directory went away meanwhile;
// the error is left for the status line.
TEST_F(DosShellTest, AProgramDirectoryRemovedMeanwhileIsReported) {
  struct RemovingInterpreter : FakeInterpreter {
    std::string victim;
    std::string Run() override {
      rmdir(victim.c_str());
      return FakeInterpreter::Run();
    }
  } removing;
  removing.victim = dir / "program";
  DosShell();
  EXPECT_EQ(Program.LastError, 76);
  EXPECT_EQ(removing.Runs, 1);
}

}  // namespace
