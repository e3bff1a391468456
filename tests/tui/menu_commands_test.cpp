// SPDX-License-Identifier: GPL-3.0-or-later
// The commands at the ends of the menus, reached through the dispatcher as
// the user reaches them: what they do, where the path goes afterwards and
// whether the sheet is rebuilt.
#include "tui/menu_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

#include "base/text.h"
#include "core/archive.h"
#include "core/clone_file.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/unsaved_copy.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "radio/finish_image.h"
#include "radio/unsaved_edits.h"
#include "tests/support/clone_sim.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/temp_dir.h"
#include "tui/screen.h"

namespace {

// Dos comes straight back instead of starting the user's shell.
class QuietShell : public CommandInterpreter {
 public:
  std::string Run() override { return ""; }
};

std::string FinishedZeroImage() {
  const std::string image = Program.Image.RadioImage;
  Program.Image.RadioImage.assign(512, '\0');
  FinishImage(Program.Image);
  std::string finished = Program.Image.RadioImage;
  Program.Image.RadioImage = image;
  return finished;
}

// A memory image of one byte value throughout.
std::string Filled(char value) {
  return std::string(512, value);
}

class MenuCommandTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Printing.Path = Dir / "printer.txt";
    Services.Shell = &Shell;
    setenv("RZ5270_ARCHIVE", (Dir / "archive").c_str(), 1);
  }
  void TearDown() override {
    Printing = PrinterState{};
    unsetenv("RZ5270_COM1");
    unsetenv("RZ5270_COM2");
    unsetenv("RZ5270_ARCHIVE");
    MenuTest::TearDown();
  }
  // Keys that clear the Load dialog's "*.RPF" and type a name.
  std::vector<std::string> LoadName(const std::string& name) {
    std::vector<std::string> keys(5, Key::Backspace);
    for (char c : name) keys.push_back(std::string(1, c));
    keys.push_back(Key::Enter);
    return keys;
  }
  // File / Save, Enter on the name offered.
  void SaveWithTheOfferedName() {
    Program.MenuPath = "680010";
    Term.Type({"S", Key::Enter});
    RunDispatcher();
  }
  // The archive's copies as (kind, memory), newest first.
  std::vector<std::pair<std::string, std::string>> Copies() {
    std::vector<std::pair<std::string, std::string>> copies;
    for (const ArchiveEntry& entry : ListArchive(Dir / "archive"))
      copies.emplace_back(entry.Kind, ReadCloneFileMemory(entry.Path));
    return copies;
  }
  // The archive ready for copies of unsaved edits, the image as loaded,
  // then changed to memory as an edit changes it.
  void EditAfterLoading(const std::string& memory) {
    PrepareUnsavedCopy(FindArchive());
    MarkImageKept(Program.Image);
    Program.Image.RadioImage = memory;
    NoteImageChanged(Program.Image, CurrentFileForCopy());
  }
  // File / Load of name, back on the sheet waiting for a key.
  void LoadFile(const std::string& name) {
    Program.MenuPath = "680010";
    Term.Type({"L"});
    Term.Type(LoadName(name));
    RunToNextKey();
  }
  TempDir Dir;
  QuietShell Shell;
};

// The memory of the clone file File / Save writes for memory.
std::string SavedMemory(const std::string& memory) {
  ImageState image = StandardImage();
  image.RadioImage = memory;
  FinishImage(image);
  return image.RadioImage;
}

// Each command ends back in the table view; Load empties OldPath so that the
// sheet is rebuilt even when nothing was loaded.
struct BackCase {
  const char* Name;
  std::vector<std::string> Keys;
  const char* OldPath;
};

void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.Name;
}

class BackToSheetTest : public MenuCommandTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackToSheetTest, EndsInTheTableView) {
  Program.MenuPath = "680010";
  Term.Type(GetParam().Keys);
  RunDispatcher();
  EXPECT_TRUE(Term.Keys.empty());
  EXPECT_EQ(Program.MenuPath, "68");
  EXPECT_EQ(Dispatcher.OldPath, GetParam().OldPath);
  EXPECT_EQ(Program.CurrentFileName, "NONAME.RPF");
  EXPECT_EQ(Errors.LastError, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, BackToSheetTest,
                         ::testing::Values(BackCase{"LoadCancelled", {"L", Key::Esc}, ""},
                                           BackCase{"SaveCancelled", {"S", Key::Esc}, "68001012"},
                                           BackCase{"Dos", {"D"}, "68001013"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MenuCommandTest, LoadTakesTheFileAndItsName) {
  std::string memory(512, '\0');
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(i * 7);
  Program.Image.RadioImage = memory;
  ASSERT_EQ(SaveCloneFile(Program.Image, Dir / "my.rpf", "1542", "0001"), 0);
  Program.Image.RadioImage.assign(512, '\0');
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  Program.MenuPath = "680010";
  Term.Type({"L"});
  Term.Type(LoadName("my"));
  RunDispatcher();
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Program.Image.RadioImage, memory);
  EXPECT_EQ(Program.CurrentFileName, "my.RPF");
  EXPECT_EQ(Program.CurrentFilePath, Dir / "my.rpf");
  EXPECT_EQ(Program.MenuPath, "68");
  EXPECT_EQ(Dispatcher.OldPath, "");
}

// A Load over unsaved edits keeps them in the archive, as the end of the
// program would; undoing the Load brings back the image, the file it
// belongs to and its mark, redoing it the loaded file.
TEST_F(MenuCommandTest, LoadOverUnsavedEditsKeepsThemAndUndoBringsThemBack) {
  WriteCloneFileText(Dir / "my.rpf", Filled('a'));
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  EditAfterLoading(Filled('c'));
  LoadFile("my");
  ASSERT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Program.Image.RadioImage, Filled('a'));
  const decltype(Copies()) kept{{"unsaved", SavedMemory(Filled('c'))}};
  EXPECT_EQ(Copies(), kept);
  EXPECT_FALSE(HasUnsavedChanges());
  EXPECT_EQ(StatusText(), "MY.RPF");

  Term.Type({Key::Ctrl('Z')});
  RunToNextKey();
  EXPECT_EQ(Program.Image.RadioImage, Filled('c'));
  EXPECT_EQ(Program.CurrentFileName, "NONAME.RPF");
  EXPECT_FALSE(Program.CurrentFileNamed);
  EXPECT_TRUE(HasUnsavedChanges());
  EXPECT_EQ(StatusText(), "NONAME.RPF (modified)");

  Term.Type({Key::Ctrl('Y')});
  RunToNextKey();
  EXPECT_EQ(Program.Image.RadioImage, Filled('a'));
  EXPECT_EQ(Program.CurrentFileName, "my.RPF");
  EXPECT_EQ(Program.CurrentFilePath, Dir / "my.rpf");
  EXPECT_FALSE(HasUnsavedChanges());
  EXPECT_EQ(StatusText(), "MY.RPF");
  EXPECT_EQ(Copies(), kept);  // undo and redo keep nothing
}

// Nothing is kept without unsaved edits, nor by a Load that fails, which
// is no step either.
TEST_F(MenuCommandTest, LoadKeepsNothingWithoutUnsavedEditsOrWhenItFails) {
  WriteCloneFileText(Dir / "my.rpf", Filled('a'));
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  const struct {
    const char* Name;
    bool Edit;
    const char* File;
    size_t Steps;
  } cases[] = {
      {"no unsaved edits", false, "my", 1},
      {"a Load that fails", true, "none", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Program.History = {};
    Program.Image.RadioImage = Filled('z');
    EditAfterLoading(c.Edit ? Filled('c') : Filled('z'));
    LoadFile(c.File);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Program.History.Steps.size(), c.Steps);
    EXPECT_EQ(HasUnsavedChanges(), c.Edit);
  }
}

// A copy that cannot be written is said on the status line until the next
// key; the Load stands.
TEST_F(MenuCommandTest, UnsavedEditsThatCannotBeKeptAreSaidUntilTheNextKey) {
  WriteCloneFileText(Dir / "my.rpf", Filled('a'));
  Dir.WriteFile("file", "");
  setenv("RZ5270_ARCHIVE", (Dir / "file/archive").c_str(), 1);
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  EditAfterLoading(Filled('c'));
  LoadFile("my");
  EXPECT_EQ(Program.Image.RadioImage, Filled('a'));
  EXPECT_EQ(Program.CurrentFileName, "my.RPF");
  const std::string said = "unsaved edits could not be kept: cannot make the archive folder " +
                           (Dir / "file/archive") + ": " + std::strerror(ENOTDIR);
  EXPECT_EQ(StatusText(), said.substr(0, 59));
  EXPECT_EQ(ScreenAttr(25, 1), 0xF0);
  EXPECT_EQ(ScreenText(25, 61, 79), "RZ-5270(FOR SB-R40)");
  Term.Type({Key::Down});
  RunToNextKey();
  EXPECT_EQ(StatusText(), "MY.RPF");
}

TEST_F(MenuCommandTest, FailedLoadKeepsTheNameAndLeavesTheError) {
  Program.MenuPath = "680010";
  Term.Type({"L"});
  Term.Type(LoadName(Dir / "none"));
  RunDispatcher();
  EXPECT_EQ(Errors.LastError, 53);
  EXPECT_EQ(Program.CurrentFileName, "NONAME.RPF");
  EXPECT_EQ(Program.MenuPath, "68");
  EXPECT_EQ(Dispatcher.OldPath, "");
}

TEST_F(MenuCommandTest, SaveOnANewNameShowsItOnTheStatusLine) {
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  Program.MenuPath = "680010";
  Term.Type({"S"});
  Term.TypeText("new");  // the first character replaces "NONAME.RPF"
  Term.Type({Key::Enter});
  RunDispatcher();
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Program.CurrentFileName, "new.RPF");
  EXPECT_EQ(Program.CurrentFilePath, Dir / "new.RPF");
  EXPECT_TRUE(FileExists(Dir / "new.RPF"));
  EXPECT_FALSE(FileExists(Dir / "NEW.RPF"));
  try {
    Term.Type({Key::F1});
    Dispatch();
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(ScreenText(25, 1, 8), "NEW.RPF ");
}

// With foo.rpf and FOO.RPF side by side, Load and then Save with the
// offered name both work on foo.rpf.
TEST_F(MenuCommandTest, LoadAndSaveUseTheNameAsTyped) {
  WriteCloneFileText(Dir / "foo.rpf", Filled('a'));
  WriteCloneFileText(Dir / "FOO.RPF", Filled('B'));
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  Program.MenuPath = "680010";
  Term.Type({"L"});
  Term.Type(LoadName("foo.rpf"));
  RunDispatcher();
  ASSERT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Program.Image.RadioImage, Filled('a'));
  Program.Image.RadioImage = Filled('c');  // an edit
  SaveWithTheOfferedName();
  ASSERT_EQ(Errors.LastError, 0);
  EXPECT_EQ(ReadCloneFileMemory(Dir / "foo.rpf"), Program.Image.RadioImage);
  EXPECT_EQ(ReadCloneFileMemory(Dir / "FOO.RPF"), Filled('B'));
  EXPECT_EQ(Program.CurrentFileName, "foo.rpf");
}

// Started as "rz5270 received" in work: the Load browser goes up to the
// parent and is left with Esc; Save with the offered name still writes
// work/received.rpf, and nothing appears in the parent.
TEST_F(MenuCommandTest, SaveWithTheOfferedNameWritesTheCurrentFileWhereverTheDialogWent) {
  Dir.MakeDirectory("work");
  WriteCloneFileText(Dir / "work/received.rpf", Filled('r'));
  ASSERT_EQ(chdir((Dir / "work").c_str()), 0);
  ASSERT_EQ(LoadCloneFile(Program.Image, "received.RPF", "1542", "0001"), 0);
  TakeAsCurrentFile("received.RPF");
  Program.MenuPath = "680010";
  // Browse *.RPF: received.rpf, then ".."; up, Esc the browser, Esc the box.
  Term.Type({"L", Key::Enter, Key::Down, Key::Enter, Key::Esc, Key::Esc});
  RunDispatcher();
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(std::string(cwd), Dir.Path()) << "the browser moved to the parent";
  Program.Image.RadioImage = Filled('e');  // an edit
  SaveWithTheOfferedName();
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_EQ(ReadCloneFileMemory(Dir / "work/received.rpf"), Program.Image.RadioImage);
  EXPECT_FALSE(FileExists(Dir / "received.RPF"));
  EXPECT_FALSE(FileExists(Dir / "RECEIVED.RPF"));
  EXPECT_EQ(Program.CurrentFileName, "received.RPF");
  EXPECT_EQ(Program.CurrentFilePath, Dir / "work/received.rpf");
  // A new relative name is taken from the directory the dialog last showed.
  Program.MenuPath = "680010";
  Term.Type({"S"});
  Term.Type(std::vector<std::string>(12, Key::Backspace));
  Term.TypeText("copy");
  Term.Type({Key::Enter});
  RunDispatcher();
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_TRUE(FileExists(Dir / "copy.RPF"));
  EXPECT_EQ(Program.CurrentFilePath, Dir / "copy.RPF");
}

TEST_F(MenuCommandTest, SaveFinishesTheImageEvenWhenCancelled) {
  Program.MenuPath = "680010";
  Term.Type({"S", Key::Esc});
  RunDispatcher();
  EXPECT_NE(Program.Image.RadioImage, std::string(512, '\0'));
  EXPECT_EQ(Program.Image.RadioImage, FinishedZeroImage());
}

TEST_F(MenuCommandTest, QuitEndsWithoutAQuestion) {
  char directory[PATH_MAX];
  ASSERT_NE(getcwd(directory, sizeof directory), nullptr);
  Program.StartDirectory = directory;
  Program.MenuPath = "680010";
  Term.Type({"Q"});
  try {
    RunDispatcher();
    ADD_FAILURE() << "Quit did not end the program";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 0);
  }
  EXPECT_TRUE(Term.Keys.empty());
}

TEST_F(MenuCommandTest, PrintCurrentKeepsThePrintBoxOpen) {
  Program.MenuPath = "680040";
  Term.Type({"C"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "680040");
  EXPECT_EQ(MenuTables.Print.Selection, 1);
  EXPECT_EQ(ScreenText(4, 32, 40), " Current ");
  EXPECT_EQ(ScreenAttr(4, 32), 0x70);
  Term.Type({Key::Esc, Key::Esc});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "68");
}

// The transfer goes over the port the Port box last highlighted.
TEST_F(MenuCommandTest, WriteToRadioSendsTheFinishedImage) {
  const std::string saved = Dir / "TR.RPF";
  CloneSim sim({"--save", saved});
  ASSERT_FALSE(sim.Path.empty());
  setenv("RZ5270_COM2", sim.Path.c_str(), 1);
  Program.MenuPath = "68003033";
  Term.Type({Key::Up, Key::Esc, "P"});
  RunDispatcher();
  EXPECT_EQ(Program.ClonePort, 2);
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_EQ(sim.ReadLine(5000), "stored");
  EXPECT_EQ(ReadCloneFileMemory(saved), FinishedZeroImage());
  EXPECT_EQ(Program.Image.RadioImage, FinishedZeroImage());
  EXPECT_EQ(Program.MenuPath, "68");
  EXPECT_EQ(Dispatcher.OldPath, "68003031");
  const decltype(Copies()) archived{{"write", FinishedZeroImage()}};
  EXPECT_EQ(Copies(), archived);
}

// The read is kept in the archive; a folder that cannot be made costs the
// copy only: the read counts, and the screen shows nothing new.
TEST_F(MenuCommandTest, ReadFromRadioRebuildsTheSheet) {
  std::string memory(512, '\0');
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(255 - i);
  WriteCloneFileText(Dir / "sim.RPF", memory);
  Dir.WriteFile("file", "");
  for (const bool usable : {true, false}) {
    SCOPED_TRACE(usable ? "archive" : "no archive folder");
    if (!usable) setenv("RZ5270_ARCHIVE", (Dir / "file/archive").c_str(), 1);
    CloneSim sim({Dir / "sim.RPF"});
    ASSERT_FALSE(sim.Path.empty());
    setenv("RZ5270_COM1", sim.Path.c_str(), 1);
    Program.MenuPath = "610030";
    Dispatcher.OldPath = "61";
    Term.Type({"T"});
    RunDispatcher();
    EXPECT_EQ(Errors.LastError, 0);
    EXPECT_EQ(Program.Image.RadioImage, memory);
    EXPECT_EQ(Program.MenuPath, "61");
    EXPECT_EQ(Dispatcher.OldPath, "");
  }
  const decltype(Copies()) archived{{"read", memory}};
  EXPECT_EQ(Copies(), archived);
}

// A read over unsaved edits keeps them beside the copy of what was read;
// undoing it brings back the edited image, with its mark.
TEST_F(MenuCommandTest, ReadOverUnsavedEditsKeepsThemAndUndoBringsThemBack) {
  WriteCloneFileText(Dir / "sim.RPF", Filled('r'));
  CloneSim sim({Dir / "sim.RPF"});
  ASSERT_FALSE(sim.Path.empty());
  setenv("RZ5270_COM1", sim.Path.c_str(), 1);
  EditAfterLoading(Filled('c'));
  Program.MenuPath = "680030";
  Term.Type({"T"});
  RunToNextKey();
  ASSERT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Program.Image.RadioImage, Filled('r'));
  const decltype(Copies()) kept{{"unsaved", SavedMemory(Filled('c'))}, {"read", Filled('r')}};
  auto copies = Copies();
  std::sort(copies.begin(), copies.end(), std::greater<>());  // one second may hold both
  EXPECT_EQ(copies, kept);
  EXPECT_EQ(StatusText(), "NONAME.RPF");
  Term.Type({Key::Ctrl('Z')});
  RunToNextKey();
  EXPECT_EQ(Program.Image.RadioImage, Filled('c'));
  EXPECT_EQ(StatusText(), "NONAME.RPF (modified)");
}

TEST_F(MenuCommandTest, FailedReadFromRadioLeavesCloneError) {
  setenv("RZ5270_COM1", (Dir / "no-such-port").c_str(), 1);
  Program.MenuPath = "610030";
  Term.Type({"T"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "61");
  EXPECT_EQ(Dispatcher.OldPath, "");
  EXPECT_EQ(Errors.LastError, 77);
  EXPECT_TRUE(Copies().empty());
}

}  // namespace
