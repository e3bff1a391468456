// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/directories.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/errors.h"
#include "core/paths.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/temp_dir.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
// Checks changing, reading and leaving the working directory against a real directory tree. SetUp
// builds that tree in a temporary directory and makes it the process's current one, so relative
// names such as "Work/Sub" in the tests start there.
class DirectoriesTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Dir.MakeDirectory("Work");
    Dir.MakeDirectory("Work/Sub");
    Dir.MakeDirectory("a\\b");
    Dir.WriteFile("FILE.RPF", "");
    ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  }
  // Uses EXPECT because the fatal ASSERT macros can only stand in functions that return void.
  static std::string Current() {
    std::string directory;
    EXPECT_EQ(GetCurrentDirectory(directory), 0);
    return directory;
  }
  TempDir Dir;
};

// The argument is changed in place: a trailing slash goes even when the call fails, so "NOPE/SUB/"
// comes back as "NOPE/SUB" with error 76 and the directory unmoved, while "/" alone stays.
TEST_F(DirectoriesTest, ChangeDirectory) {
  struct Case {
    std::string From, To, Trimmed, After;
    int Error;
  } cases[] = {
      {"", Dir / "Work/", Dir / "Work", Dir / "Work", 0},
      {"", "WORK/SUB", "WORK/SUB", Dir / "Work/Sub", 0},  // any case
      {"Work/Sub", "..", "..", Dir / "Work", 0},
      {"", "a\\b/", "a\\b", Dir / "a\\b", 0},  // "\" is part of a name
      {"Work", "/", "/", "/", 0},
      {"", "NOPE", "NOPE", Dir.Path(), 76},
      {"", "NOPE/SUB/", "NOPE/SUB", Dir.Path(), 76},
      {"", "FILE.RPF", "FILE.RPF", Dir.Path(), 76},
  };
  for (auto& c : cases) {
    // The case before may have moved the process, and From is relative to the temporary directory.
    ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
    if (!c.From.empty()) {
      ASSERT_EQ(chdir(c.From.c_str()), 0);
    }
    std::string directory = c.To;
    EXPECT_EQ(ChangeDirectory(directory), c.Error) << c.To;
    EXPECT_EQ(Errors.LastError, c.Error) << c.To;
    EXPECT_EQ(directory, c.Trimmed) << c.To;
    EXPECT_EQ(Current(), c.After) << c.To;
  }
}

TEST_F(DirectoriesTest, ARemovedCurrentDirectoryIsAMissingPath) {
  ASSERT_EQ(chdir("Work/Sub"), 0);
  ASSERT_EQ(rmdir((Dir / "Work/Sub").c_str()), 0);
  // A marker that shows the failing call leaves its output alone.
  std::string directory = "unchanged";
  EXPECT_EQ(GetCurrentDirectory(directory), 76);
  EXPECT_EQ(directory, "unchanged");
  std::string absolute = Dir / "Work";
  EXPECT_EQ(ChangeDirectory(absolute), 0);
  EXPECT_EQ(Current(), Dir / "Work");
}

TEST_F(DirectoriesTest, QuitGoesBackToTheStartDirectoryClearsAndEnds) {
  // Differs from the directory entered next, so the check after Quit can tell that it went back.
  Program.StartDirectory = Dir / "Work";
  ASSERT_EQ(chdir("Work/Sub"), 0);
  Locate(5, 5);
  WriteText("something");
  try {
    Quit();
    FAIL() << "Quit returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 0);
  }
  EXPECT_EQ(Current(), Dir / "Work");
  EXPECT_EQ(ScreenText(5), std::string(80, ' '));
}

}  // namespace
