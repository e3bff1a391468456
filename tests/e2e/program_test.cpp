// SPDX-License-Identifier: GPL-3.0-or-later
// The built program in a real terminal (tmux, 80 x 25).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

// Waits for the first screen: COMMON with the file name on the status line.
void WaitForStart(TmuxSession& s) {
  // A failed ASSERT leaves only this helper; the calling test records the failure and still runs
  // on.
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
}

TEST(ProgramTest, StartsOnCommonWithTheStatusLine) {
  TmuxSession s;
  WaitForStart(s);
  // Cells takes a row, a column and a width, counted from 1. The 19 cells from column 61 end at
  // column 79, one short of the right edge.
  EXPECT_EQ(s.Cells(25, 1, 10), "NONAME.RPF");
  EXPECT_EQ(s.Cells(25, 61, 19), "RZ-5270(FOR SB-R40)");
  EXPECT_EQ(s.Cells(1, 2, 17), "[ ESC ]..Top Menu");
  EXPECT_EQ(s.Cells(4, 2, 9), "╔[COMMON]");
  EXPECT_EQ(s.Cells(7, 2, 8), "║ DSC ID");
}

TEST(ProgramTest, CtrlCEndsWithStatusZeroAndTheTerminalRestored) {
  TmuxSession s;
  WaitForStart(s);
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  // Two empty readings would compare equal, so the modes must first be shown to have been recorded
  // at all.
  EXPECT_FALSE(s.TerminalModesBefore().empty());
  EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
}

TEST(ProgramTest, FileQuitEndsWithStatusZero) {
  TmuxSession s;
  WaitForStart(s);
  s.SendKeys({"Escape", "F", "Q"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
}

TEST(ProgramTest, TwoRegionOptionsPrintTheUsageLine) {
  TmuxSession s({"/EUR", "/USA"});
  // A wrong command line ends with status 2; a region file that cannot be found, tested below,
  // ends with 1.
  EXPECT_EQ(s.WaitForExit(), 2);
  EXPECT_EQ(s.StandardError(),
            " usage: rz5270 [userfile[.RPF]] /EUR /FRA /HOL /UK [/USA] /EXPERT\n");
}

TEST(ProgramTest, AMissingRegionFileIsAFileError) {
  // A copy of the program with no region files beside it.
  char pattern[] = "/tmp/rz5270-lonely-XXXXXX";
  // mkdtemp writes the final name over the X's, which is why the pattern is a writable array and
  // not a pointer to a literal.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern, copy = dir + "/rz5270";
  // A hard link cannot cross file systems, so a symbolic link takes over when the build tree and
  // /tmp lie on different ones.
  ASSERT_EQ(link(RZ5270_BINARY, copy.c_str()) == 0 || symlink(RZ5270_BINARY, copy.c_str()) == 0,
            true);
  {
    // The inner scope ends the session object's life before the program it was started from is
    // unlinked.
    TmuxSession s({"/FRA"}, {}, "", copy);
    EXPECT_EQ(s.WaitForExit(), 1);
    std::string err = s.StandardError();
    EXPECT_EQ(err.rfind("FILE ERROR:", 0), 0u) << err;
    EXPECT_NE(err.find("R40_FRA.INI"), std::string::npos) << err;
    EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
  }
  unlink(copy.c_str());
  // rmdir removes only an empty directory, so the link has to go first.
  rmdir(dir.c_str());
}

TEST(ProgramTest, AUserFileThatCannotBeLoadedShowsItsErrorUntilTheNextKey) {
  TmuxSession s({"MISSING"});
  ASSERT_TRUE(s.WaitForRow(25, "ERROR: File not found")) << s.ScreenText();
  // The error stands in the place of the file name. The key that clears it also shows that the
  // program went on running with the unnamed file.
  s.SendKeys({"Down"});
  EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
}

struct SheetCase {
  const char* HotKey;
  const char* Title;
};

// The Screen menu reaches every sheet; the expert rows and the EXPERT
// sheet only with /EXPERT.
TEST(ProgramTest, TheScreenMenuReachesEverySheet) {
  TmuxSession s({"/EXPERT"});
  WaitForStart(s);
  // COMMON comes last because the program starts on it: as the first entry its title would already
  // be on the screen and prove nothing.
  const SheetCase sheets[] = {
      {"M", "[MEMORY CHANNEL]"},
      {"I", "[INT CHANNEL]"},
      {"U", "[USA CHANNEL]"},
      {"N", "[INT PRIVATE CHANNEL]"},
      {"S", "[USA PRIVATE CHANNEL]"},
      {"F", "[FREE CHANNEL]"},
      {"W", "[WX CHANNEL]"},
      {"E", "[EXPERT]"},
      {"C", "[COMMON]"},
  };
  for (const SheetCase& sheet : sheets) {
    s.SendKeys({"Escape", "S", sheet.HotKey});
    EXPECT_TRUE(s.WaitForRow(4, sheet.Title)) << sheet.Title << "\n" << s.ScreenText();
    // The key help returning to row 1 shows that the menu has closed, so the next Escape opens it
    // afresh.
    EXPECT_TRUE(s.WaitForRow(1, "[ ESC ]..Top Menu")) << s.ScreenText();
  }
}

TEST(ProgramTest, ExpertRowsOnlyWithTheExpertOption) {
  for (bool expert : {false, true}) {
    TmuxSession s(expert ? std::vector<std::string>{"/EXPERT"} : std::vector<std::string>{});
    WaitForStart(s);
    s.SendKeys({"Escape", "S", "M"});
    ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
    // At full height with /EXPERT the rows run from 8 to 35, which is 28, so 40 presses reach the
    // end of the sheet with or without the expert rows.
    s.SendKeys(std::vector<std::string>(40, "Down"));
    ASSERT_TRUE(s.WaitForRow(24, "╚════╩")) << s.ScreenText();
    // With 25 rows the status line takes 25 and the bottom border 24, which leaves 23 for the
    // sheet's last row.
    EXPECT_EQ(s.Cells(23, 2, 6), expert ? "║DSCS║" : "║CALL║") << s.ScreenText();
    // Without /EXPERT the Screen menu has eight items and no E.
    s.SendKeys({"Escape", "S", "E"});
    // Without /EXPERT the E should change nothing, so there is no new text to wait for; the output
    // is left to settle instead.
    s.WaitForQuiet();
    if (expert) {
      EXPECT_TRUE(s.WaitForRow(4, "[EXPERT]")) << s.ScreenText();
    } else {
      // The menu box still being open, with WX as its last item and the border right below, shows
      // that E selected nothing.
      EXPECT_EQ(s.Cells(11, 13, 12), " WX      ch ") << s.ScreenText();
      EXPECT_EQ(s.Cells(12, 12, 1), "└") << s.ScreenText();
    }
  }
}

TEST(ProgramTest, AnEditIsStillThereAfterComingBackToTheSheet) {
  TmuxSession s;
  WaitForStart(s);
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  // The channel cell ends with its border at column 18, so column 21 is the middle of the
  // five-wide cell to its right, the one that Right and Space change below.
  std::string before = s.Cells(8, 21, 1);
  s.SendKeys({"Right", "Space"});
  s.WaitForQuiet();
  std::string after = s.Cells(8, 21, 1);
  EXPECT_NE(after, before) << s.ScreenText();
  s.SendKeys({"Escape", "S", "C"});
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  // The title can appear before the rows below it are drawn, so the cell is read only after the
  // output settles.
  s.WaitForQuiet();
  EXPECT_EQ(s.Cells(8, 21, 1), after) << s.ScreenText();
}

// Dos: the user's shell in the directory the last run was left in, and the
// sheet back afterwards.
TEST(ProgramTest, DosAndBack) {
  TempDir home;
  home.MakeDirectory("work");
  std::string work = home / "work";
  // A fixed shell and prompt give the test a known text to wait for, whatever shell the user
  // running it has.
  TmuxSession s({}, {{"SHELL", "/bin/sh"}, {"PS1", "shell$ "}, {"ENV", ""}}, home.Path(), "",
                false);
  WaitForStart(s);
  s.SendKeys({"Escape", "F", "D"});
  ASSERT_TRUE(s.WaitForText("shell$")) << s.ScreenText();
  // The first shell only changes directory and leaves; the second, opened below, has to start
  // where this one ended.
  s.Type("cd work\n");
  s.Type("exit\n");
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();

  s.SendKeys({"Escape", "F", "D"});
  ASSERT_TRUE(s.WaitForText("shell$")) << s.ScreenText();
  // The relative name is part of the test: the file lands in the directory the second shell
  // started in, so the fopen below fails if that was not work.
  s.Type("pwd > where\n");
  s.Type("exit\n");
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  std::string where;
  FILE* f = fopen((work + "/where").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buffer[4096] = {};
  where = fgets(buffer, sizeof buffer, f) ? buffer : "";
  fclose(f);
  EXPECT_EQ(where, work + "\n");
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

TEST(ProgramTest, PrintCurrentAppendsTheSheetToThePrinterFile) {
  TempDir dir;
  std::string printer = dir / "printer.txt";
  TmuxSession s({}, {{"RZ5270_PRINTER", printer}});
  WaitForStart(s);
  s.SendKeys({"Escape", "P", "C"});
  s.WaitForQuiet();
  EXPECT_TRUE(s.WaitForRow(4, " Current ")) << s.ScreenText();  // the Print box stays open
  FILE* f = fopen(printer.c_str(), "r");
  ASSERT_NE(f, nullptr);
  int lines = 0;
  char buffer[256];
  std::string first;
  while (fgets(buffer, sizeof buffer, f)) {
    // Only the first line is kept, while the counter runs on over the whole file.
    if (lines++ == 0) first = buffer;
  }
  fclose(f);
  EXPECT_EQ(lines, 12);
  EXPECT_EQ(first, "+[COMMON]---------+------------++-----------------+------------+\n");
}

// Whether process pid has path open (waits up to about 5 seconds).
bool WaitForOpenFile(int pid, const std::string& path) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  // 500 tries with a pause of 10,000 microseconds make the 5 seconds.
  for (int tries = 0; tries < 500; ++tries) {
    // With an error code, a process that has gone gives an empty listing and a descriptor closed
    // in the meantime gives an empty path, where the plain overloads would throw.
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(fds, error))
      if (std::filesystem::read_symlink(fd.path(), error) == path) return true;
    usleep(10000);
  }
  return false;
}

// A FIFO printer whose reader has stopped reading and then goes away: the
// program reports the fault, survives SIGPIPE and goes on working.
TEST(ProgramTest, APrinterReaderThatGoesAwayIsADeviceIOError) {
  TempDir dir;
  const std::string fifo = dir / "printer";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // On Linux, opening a FIFO for both directions succeeds with no partner and makes this
  // descriptor reader and writer at once. Non-blocking writes fail when the pipe is full instead
  // of hanging the test. Close-on-exec keeps the descriptor out of the processes started later,
  // where it would count as a reader still there.
  const int reader = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // ours alone
  ASSERT_GE(reader, 0);
  const std::string block(4096, 'f');
  // A non-blocking write this small goes in whole or not at all, so the blocks stop when fewer
  // than 4096 bytes are free. The single bytes below use up what is left, and the program then
  // finds no room for its output.
  while (write(reader, block.data(), block.size()) > 0) {
  }
  while (write(reader, "f", 1) > 0) {
  }
  TmuxSession s({}, {{"RZ5270_PRINTER", fifo}});
  WaitForStart(s);
  s.SendKeys({"Escape", "P", "C"});
  // The reader may close only once the program has the FIFO open, so that the fault strikes during
  // printing and not at the opening. The result is asserted after the close, which therefore also
  // happens when the wait fails.
  const bool opened = WaitForOpenFile(s.ProgramPid(), fifo);
  close(reader);
  ASSERT_TRUE(opened) << s.ScreenText();
  EXPECT_TRUE(s.WaitForRow(25, "ERROR: Device I/O error")) << s.ScreenText();
  s.SendKeys({"Escape"});
  EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
}

}  // namespace

namespace {

// NO_COLOR: plain frames and reverse video only.
TEST(ProgramTest, WithoutColoursTheFramesArePlain) {
  TmuxSession s({}, {{"NO_COLOR", "1"}});
  ASSERT_TRUE(s.WaitForRow(4, "+[COMMON]---------+")) << s.ScreenText();
  EXPECT_EQ(s.Cells(5, 2, 8), "| TITLE ");
}

TEST(ProgramTest, HelpPrintsTheUsageLineAndEndsWithStatusZero) {
  TmuxSession s({"--help"});
  EXPECT_EQ(s.WaitForExit(), 0);
  // The usage text is on the screen and standard error is empty, the reverse of the refused
  // command line above.
  EXPECT_TRUE(s.WaitForText("usage: rz5270 [userfile[.RPF]] /EUR /FRA /HOL /UK [/USA] /EXPERT"))
      << s.ScreenText();
  EXPECT_EQ(s.StandardError(), "");
}

}  // namespace

namespace {

TEST(ProgramTest, AMissingPrintSpoolerShowsDeviceUnavailable) {
  TempDir empty;
  // PATH names an empty directory, so no print command can be found through it.
  TmuxSession s({}, {{"PATH", empty.Path()}, {"RZ5270_PRINTER", ""}});
  WaitForStart(s);
  s.SendKeys({"Escape", "P", "C"});
  EXPECT_TRUE(s.WaitForRow(25, "ERROR: Device unavailable")) << s.ScreenText();
  s.SendKeys({"Escape"});
  EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
}

}  // namespace

namespace {

TEST(ProgramTest, AResizedTerminalIsMeasuredAgainAndRedrawn) {
  TmuxSession s({"/EXPERT"});
  WaitForStart(s);
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  s.Resize(100, 40);
  // The status line follows the last row, so seeing it on row 40 means that the new size has been
  // taken up.
  ASSERT_TRUE(s.WaitForRow(40, "NONAME.RPF")) << s.ScreenText();
  // The right-hand text keeps its distance from the edge: 20 columns more move it from 61 to 81.
  EXPECT_EQ(s.Cells(40, 81, 19), "RZ-5270(FOR SB-R40)");
  EXPECT_EQ(s.Cells(4, 2, 17), "╔[MEMORY CHANNEL]");
  EXPECT_EQ(s.Cells(35, 2, 6), "║DSCS║");  // the whole sheet fits now
  EXPECT_EQ(s.Cells(36, 2, 6), "╚════╩");
}

}  // namespace

namespace {

// The smallest terminal most windows open at: everything fits, the status
// line is the last row and long sheets scroll one row earlier.
TEST(ProgramTest, At80x24TheStatusLineIsTheLastRowAndSheetsScroll) {
  TmuxSession s({"/EXPERT"}, {}, "", "", true, 24);
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(24, "NONAME.RPF")) << s.ScreenText();
  EXPECT_EQ(s.Cells(24, 61, 19), "RZ-5270(FOR SB-R40)");
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  // The sheet has 28 rows with /EXPERT, so 30 presses reach the last one. Rows 8 to 22 show 15 of
  // them at a time.
  s.SendKeys(std::vector<std::string>(30, "Down"));
  ASSERT_TRUE(s.WaitForRow(23, "╚════╩")) << s.ScreenText();
  EXPECT_EQ(s.Cells(22, 2, 6), "║DSCS║");
  int row = 0, column = 0;
  s.Cursor(row, column);
  EXPECT_EQ(row, 22);  // the cursor stands on the highlighted cell
  EXPECT_TRUE(s.WaitForRow(24, "NONAME.RPF")) << s.ScreenText();
}

TEST(ProgramTest, ATerminalSmallerThan80x24IsRefused) {
  TmuxSession s({}, {}, "", "", true, 23);
  // At the start a small terminal ends the program; shrinking it during a run, as in the next
  // test, only interrupts the display.
  EXPECT_EQ(s.WaitForExit(), 1);
  EXPECT_NE(s.StandardError().find("rz5270: the terminal must be at least 80 columns by 24 rows"),
            std::string::npos)
      << s.StandardError();
}

TEST(ProgramTest, AWindowTooSmallShowsWhyUntilItFitsAgain) {
  TmuxSession s;
  WaitForStart(s);
  s.Resize(70, 20);
  ASSERT_TRUE(s.WaitForText("rz5270: the terminal must be at least 80 columns by 24 rows"))
      << s.ScreenText();
  s.SendKeys({"Escape"});  // not acted upon while nothing can be seen
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  EXPECT_EQ(s.Cells(4, 2, 9), "╔[COMMON]");
  // Had the Escape been acted upon, row 1 would now show the top menu instead of this help text.
  EXPECT_EQ(s.Cells(1, 2, 17), "[ ESC ]..Top Menu");
}

// T.O.T is the first cell of the right-hand table on COMMON.
TEST(ProgramTest, AResizeWithAnEntryBoxOpenRedrawsWithTheBoxInPlace) {
  TmuxSession s;
  WaitForStart(s);
  s.SendKeys({"Right"});
  s.Type("12");
  ASSERT_TRUE(s.WaitForRow(7, "T.O.T (Sec)     │        12  ║")) << s.ScreenText();
  s.Resize(80, 30);
  ASSERT_TRUE(s.WaitForRow(30, "NONAME.RPF")) << s.ScreenText();
  // Row 25 held the status line before the window grew, so blanks from edge to edge show that
  // nothing of it was left behind.
  EXPECT_EQ(s.Cells(25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(s.Cells(7, 36, 30), "T.O.T (Sec)     │        12  ║");
  // The 0 joins the 12 typed before the resize. That 120 is stored proves that the entry itself
  // survived and not just its picture.
  s.Type("0");
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForRow(7, "║ T.O.T (Sec)     │        120 ║")) << s.ScreenText();
}

TEST(ProgramTest, AWindowGrownTallerShowsTheRowsThatWereScrolledAway) {
  TmuxSession s;
  WaitForStart(s);
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  // Taken before scrolling, because the presses below move this row off the top of the sheet.
  const std::string firstRow = s.Cells(8, 1, 17);
  s.SendKeys(std::vector<std::string>(30, "Down"));
  ASSERT_TRUE(s.WaitForRow(24, "╚════╩")) << s.ScreenText();
  s.Resize(80, 40);
  ASSERT_TRUE(s.WaitForRow(40, "NONAME.RPF")) << s.ScreenText();
  // With room for the whole sheet the scrolling must be undone, although the cursor is still near
  // the end; otherwise a later channel would stand here.
  EXPECT_EQ(s.Cells(8, 1, 17), firstRow) << s.ScreenText();
}

// A terminal sends Alt-F as Esc and "f" in one read, as tmux and ssh do for
// Esc typed quickly before F: it stays those two keys and opens the menu.
TEST(ProgramTest, AltLetterIsEscThenTheLetter) {
  TmuxSession s;
  WaitForStart(s);
  s.SendKeys({"M-f"});
  EXPECT_TRUE(s.WaitForText(" Load ")) << s.ScreenText();
}

}  // namespace
