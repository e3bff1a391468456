// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved edits in a real terminal: every way the program ends, and a read
// over them, keeps them as one copy in the archive, exactly as File / Save
// would have written them, names it on standard error, and leaves the
// user's file alone; an image without unsaved edits leaves nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive.h"
#include "tests/e2e/sheet_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string UsaPlan = RZ5270_BUILD_DIR "/R40_USA.INI";
const std::string Edited = "║  0 ║ WX    1  │";  // memory channel 0 after Space
const std::string AsLoaded = "║  0 ║ USA  16  │";

// A folder with the user's file boat.rpf (the USA plan).
struct Work {
  Work() { Dir.WriteFile("boat.rpf", ReadWholeFile(UsaPlan)); }
  std::string Boat() const { return Dir / "boat.rpf"; }
  TempDir Dir;
};

// The program on boat.rpf, its channel 0 stepped from USA 16 to WX 1.
void EditBoat(TmuxSession& s) {
  StartOnMemoryChannels(s);
  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForRow(8, Edited)) << s.ScreenText();
}

std::vector<std::string> UnsavedCopies(const std::string& archive) {
  std::vector<std::string> copies;
  for (const ArchiveEntry& entry : ListArchive(archive))
    if (entry.Kind == "unsaved") copies.push_back(entry.Path);
  return copies;
}

std::string KeptLine(const std::string& file, const std::string& copy) {
  return "rz5270: unsaved changes to " + file + " kept in " + copy + "\n";
}

// The screen rows run together: a line longer than a row reads whole.
std::string Unwrapped(TmuxSession& s) {
  std::string all;
  for (const std::string& row : s.Screen()) all += row;
  return all;
}

// What File / Save writes for the edit: saved.RPF beside boat.rpf.
std::string SavedEdit(const Work& work) {
  TmuxSession s({"boat.rpf"}, {}, work.Dir.Path());
  EditBoat(s);
  s.SendKeys({"Escape", "F", "S"});
  EXPECT_TRUE(s.WaitForText("FILE: boat.rpf")) << s.ScreenText();
  s.SendKeys(std::vector<std::string>(8, "BSpace"));
  EXPECT_TRUE(s.WaitForRow(3, "│ FILE:" + std::string(30, ' '))) << s.ScreenText();
  s.Type("saved");
  EXPECT_TRUE(s.WaitForText("FILE: saved ")) << s.ScreenText();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForRow(25, "SAVED.RPF")) << s.ScreenText();
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  return ReadWholeFile(work.Dir / "saved.RPF");
}

struct Ending {
  const char* Name;
  std::vector<std::string> Keys;  // typed on the sheet, or
  int Signal;                     // sent from outside, or
  bool WindowClosed;              // the terminal window closed
  int Status;                     // the exit status (-1: not seen, the window is gone)
  bool OnTerminal;                // standard error is the terminal: the line is read there
};

TEST(UnsavedTest, EveryEndingKeepsOneCopyAsSaveWouldWriteIt) {
  const Ending endings[] = {
      {"File / Quit", {"Escape", "F", "Q"}, 0, false, 0, true},
      {"Ctrl-C", {"C-c"}, 0, false, 0, true},
      {"SIGTERM", {}, SIGTERM, false, 0, true},
      {"SIGHUP", {}, SIGHUP, false, 0, false},
      {"SIGINT", {}, SIGINT, false, 0, false},
      {"SIGQUIT", {}, SIGQUIT, false, 0, false},
      {"SIGUSR1", {}, SIGUSR1, false, 0, false},
      {"SIGALRM", {}, SIGALRM, false, 0, false},
      {"the window closed", {}, 0, true, -1, false},
      {"SIGSEGV", {}, SIGSEGV, false, 128 + SIGSEGV, false},
      {"SIGABRT", {}, SIGABRT, false, 128 + SIGABRT, false},
      {"SIGSYS", {}, SIGSYS, false, 128 + SIGSYS, false},
  };
  Work work;
  const std::string original = ReadWholeFile(work.Boat());
  const std::string saved = SavedEdit(work);
  ASSERT_NE(saved, original);
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.Name);
    TmuxSession s({"boat.rpf"}, {}, work.Dir.Path(), "", !ending.OnTerminal);
    EditBoat(s);
    const int pid = s.ProgramPid();
    s.SendKeys(ending.Keys);
    if (ending.Signal) kill(pid, ending.Signal);
    if (ending.WindowClosed) s.KillWindow();
    if (ending.Status >= 0) {
      EXPECT_EQ(s.WaitForExit(), ending.Status);
    }
    ASSERT_TRUE(Gone(pid, 5000));

    const std::vector<std::string> copies = UnsavedCopies(s.Archive());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadWholeFile(copies[0]), saved);
    EXPECT_EQ(ReadWholeFile(work.Boat()), original);
    const std::string line = KeptLine(work.Boat(), copies[0]);
    // After a crash the wrapper's shell names the signal on the next line.
    const bool crashed = ending.Status > 128;
    if (ending.OnTerminal) {
      EXPECT_NE(Unwrapped(s).find(line.substr(0, line.size() - 1)), std::string::npos)
          << s.ScreenText();
    } else if (!ending.WindowClosed) {
      EXPECT_EQ(crashed ? s.StandardError().substr(0, line.size()) : s.StandardError(), line);
    }
  }
}

TEST(UnsavedTest, TheCopyLoadsAndShowsTheEdit) {
  Work work;
  std::string copy;
  {
    TmuxSession s({"boat.rpf"}, {}, work.Dir.Path());
    EditBoat(s);
    kill(s.ProgramPid(), SIGTERM);
    EXPECT_EQ(s.WaitForExit(), 0);
    const std::vector<std::string> copies = UnsavedCopies(s.Archive());
    ASSERT_EQ(copies.size(), 1u);
    copy = work.Dir / "copy.RPF";
    ASSERT_EQ(rename(copies[0].c_str(), copy.c_str()), 0);
  }
  TmuxSession s({copy}, {}, work.Dir.Path());
  ASSERT_TRUE(s.WaitForRow(25, "COPY.RPF")) << s.ScreenText();
  s.SendKeys({"Escape", "S", "M"});
  EXPECT_TRUE(s.WaitForRow(8, Edited)) << s.ScreenText();
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.StandardError(), "");
}

// Without a user file the line names NONAME.RPF, which is no file yet;
// once NONAME.RPF has been saved it is one, named by its path.
TEST(UnsavedTest, TheLineNamesNonameUntilItIsAFile) {
  const struct {
    const char* Name;
    std::vector<std::string> BeforeEdit;
    bool Saved;
  } cases[] = {
      {"never saved", {}, false},
      {"saved under the offered name", {"Escape", "F", "S", "Enter"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    TmuxSession s({}, {}, dir.Path());
    StartOnMemoryChannels(s);
    s.SendKeys(c.BeforeEdit);
    ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
    ASSERT_TRUE(s.WaitForRow(8, AsLoaded)) << s.ScreenText();
    ASSERT_EQ(FileExists(dir / "NONAME.RPF"), c.Saved);
    s.SendKeys({"Space"});
    ASSERT_TRUE(s.WaitForRow(8, Edited)) << s.ScreenText();
    s.SendKeys({"C-c"});
    EXPECT_EQ(s.WaitForExit(), 0);
    const std::vector<std::string> copies = UnsavedCopies(s.Archive());
    ASSERT_EQ(copies.size(), 1u);
    const std::string file = c.Saved ? dir / "NONAME.RPF" : "NONAME.RPF";
    EXPECT_EQ(s.StandardError(), KeptLine(file, copies[0]));
  }
}

// Steps after the edit (or instead of it) that leave nothing unsaved.
struct NothingUnsaved {
  const char* Name;
  bool Edit;
  std::vector<std::string> Keys;
  const std::string& ShownAfter;  // memory channel 0 once the keys are done
  const char* Archive;            // RZ5270_ARCHIVE, nullptr: the session's own
};

TEST(UnsavedTest, NoCopyAndNoLineWithoutUnsavedChanges) {
  const NothingUnsaved cases[] = {
      {"no edit", false, {}, AsLoaded, nullptr},
      {"an edit saved", true, {"Escape", "F", "S", "Enter"}, Edited, nullptr},
      {"an edit undone by hand", true, {"BSpace"}, AsLoaded, nullptr},
      {"an edit undone with Ctrl-Z", true, {"C-z"}, AsLoaded, nullptr},
      {"an edit with the archive off", true, {}, Edited, "off"},
  };
  for (const NothingUnsaved& c : cases) {
    SCOPED_TRACE(c.Name);
    Work work;
    CloneSim sim({UsaPlan});
    TmuxSession::Environment environment{{"RZ5270_COM1", sim.Path}};
    if (c.Archive) environment.push_back({"RZ5270_ARCHIVE", c.Archive});
    TmuxSession s({"boat.rpf"}, environment, work.Dir.Path());
    if (c.Edit)
      EditBoat(s);
    else
      StartOnMemoryChannels(s);
    s.SendKeys(c.Keys);
    s.WaitForQuiet();
    ASSERT_TRUE(s.WaitForRow(8, c.ShownAfter)) << s.ScreenText();
    ASSERT_TRUE(s.WaitForRow(25, "BOAT.RPF")) << s.ScreenText();
    s.SendKeys({"C-c"});
    EXPECT_EQ(s.WaitForExit(), 0);
    EXPECT_EQ(s.StandardError(), "");
    EXPECT_TRUE(UnsavedCopies(s.Archive()).empty());
    if (c.Archive) {
      EXPECT_FALSE(FileExists(s.Archive()));
    }
  }
}

// A read from the radio over unsaved edits keeps them as the end of the
// program would, once the image read is in; that image is the radio's, so
// the end keeps nothing more.
TEST(UnsavedTest, AReadOverUnsavedEditsKeepsThem) {
  Work work;
  const std::string saved = SavedEdit(work);
  CloneSim sim({UsaPlan});
  TmuxSession s({"boat.rpf"}, {{"RZ5270_COM1", sim.Path}}, work.Dir.Path());
  EditBoat(s);
  s.SendKeys({"Escape", "C", "T"});
  ASSERT_TRUE(s.WaitForRow(8, AsLoaded)) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(25, "BOAT.RPF  ")) << s.ScreenText();
  const std::vector<std::string> copies = UnsavedCopies(s.Archive());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadWholeFile(copies[0]), saved);
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.StandardError(), "");
  EXPECT_EQ(UnsavedCopies(s.Archive()), copies);
}

// An archive folder that cannot be made costs the copy only: the program
// ends at once with its usual status and says so.
TEST(UnsavedTest, AnArchiveThatCannotBeWrittenIsSaid) {
  for (const char* ending : {"C-c", "SIGTERM"}) {
    SCOPED_TRACE(ending);
    Work work;
    work.Dir.WriteFile("plain", "not a folder");
    const std::string archive = work.Dir / "plain/archive";
    TmuxSession s({"boat.rpf"}, {{"RZ5270_ARCHIVE", archive}}, work.Dir.Path());
    EditBoat(s);
    const auto start = std::chrono::steady_clock::now();
    if (ending == std::string("SIGTERM"))
      kill(s.ProgramPid(), SIGTERM);
    else
      s.SendKeys({ending});
    EXPECT_EQ(s.WaitForExit(2000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(s.StandardError(),
              "rz5270: unsaved changes could not be kept: cannot make the "
              "archive folder " +
                  archive + ": " + std::strerror(ENOTDIR) + "\n");
    EXPECT_EQ(ReadWholeFile(work.Boat()), ReadWholeFile(UsaPlan));
  }
}
}  // namespace
