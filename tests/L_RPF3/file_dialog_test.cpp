/*
 * Drives the file dialog with scripted keys and checks its result, the name it hands back, the
 * drawn screen cells and the process's current directory. Keys are queued first; Dialog then runs
 * until the dialog returns or the script runs dry, and the latter leaves the screen as it stood
 * for inspection. Browsing really changes the working directory, so each test starts inside its
 * own temporary tree and some change back between two dialogs. A few tests call the directory
 * reader and the entry formatter directly, without any keys.
 */
#include "L_RPF3/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "L_RPF3/clone_file.h"
#include "L_RPF3/directories.h"
#include "L_RPF3/paths.h"
#include "L_RPF3/platform/services.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/text.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/temp_dir.h"

namespace {
using namespace Key;

// A scripted terminal that can change the file system just before it hands
// out the key with a given number (0-based), as a user at another prompt
// would while the list is on the screen.
class ActingTerminal : public FakeTerminal {
 public:
  // A negative timeout is a wait for a key, and only those calls count; polls with a time limit
  // pass straight through, so the numbering follows the scripted keys. The action runs before the
  // key is returned, so the dialog handles that key with the change already made.
  std::string ReadKey(int timeoutMs) override {
    if (timeoutMs < 0) {
      if (auto it = actions.find(handedOut); it != actions.end()) it->second();
      ++handedOut;
    }
    return FakeTerminal::ReadKey(timeoutMs);
  }
  // Keyed by the 0-based number of the key, so entry 4 runs just before the fifth key is returned.
  std::map<int, std::function<void()>> actions;
  int handedOut = 0;
};

// The listed files are real ones in a temporary directory, while the keys come from the script and
// the output is read back from the screen grid.
class FileDialogTest : public GridTest {
 protected:
  // The terminal is replaced after the base set-up so that the acting one stays in place. The
  // dialog state is global and is reset so that no list or position carries over from another
  // test. The error texts are filled in here because the tests compare the words shown after
  // "ERROR: ".
  void SetUp() override {
    GridTest::SetUp();
    Services.Terminal = &keys;
    ResetFileDialogState();
    Program.ErrorText[70] = "Permisson denied";
    Program.ErrorText[76] = "Path not found";
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  }
  // The dialog on name; ScriptEnded (the script ran out while it waited)
  // counts as -1 so a test can look at the screen it left.
  int Dialog(std::string& name) {
    try {
      return FileDialog(name);
    } catch (const ScriptEnded&) {
      return -1;
    }
  }
  // Browsing moves the whole process, so this shows which directory the dialog ended in, not
  // merely which one it displays.
  static std::string Current() {
    std::string directory;
    GetCurrentDirectory(directory);
    return directory;
  }
  // The list's line i (1-based): the list's frame is at row 5, column 13.
  static std::string ListLine(int i) { return ScreenText(5 + i, 14, 43); }
  static std::string ListTitle() { return ScreenText(5, 14, 43); }
  // The visible part of the name box is 36 columns wide; longer names show only a part here.
  static std::string NameField() { return ScreenText(3, 18, 53); }

  ActingTerminal keys;
  TempDir dir;
};

// The first key decides: a plain character discards the offered name, while End followed by "x"
// appends to it. Enter alone accepts the name as offered.
TEST_F(FileDialogTest, AFirstCharacterReplacesNoname) {
  struct Case {
    std::vector<std::string> keys;
    std::string result;
  } cases[] = {
      {{"b", "a", "c", "k", "u", "p", Enter}, "BACKUP.RPF"},
      {{Enter}, "NONAME.RPF"},
      {{End, "x", Enter}, "NONAME.RPFX"},  // an editing key keeps the name
      {{"{", Enter}, "NONAME.RPF{"},       // codes above "z" are typed into it
  };
  for (const auto& c : cases) {
    std::string name = "NONAME.RPF";
    keys.Type(c.keys);
    EXPECT_EQ(Dialog(name), 0) << c.result;
    EXPECT_EQ(name, c.result);
  }
}

// ".RPF" is added only if the whole typed path has no full stop. In "DATA.V2/FILE" the one in the
// directory is enough, so the name stays bare, while "sub/file" becomes "SUB/FILE.RPF". Blanks at
// both ends are dropped.
TEST_F(FileDialogTest, FullStopRuleAndUpperCase) {
  struct Case {
    std::string typed, result;
  } cases[] = {
      {"DATA.V2/FILE", "DATA.V2/FILE"}, {"FILE", "FILE.RPF"}, {"sub/file", "SUB/FILE.RPF"},
      {"..\\data\\my", "../DATA/MY"},  // "\" typed is "/", and ".." has a full stop
      {"  spaced  ", "SPACED.RPF"},
  };
  for (const auto& c : cases) {
    std::string name;
    keys.TypeText(c.typed);
    keys.Type({Enter});
    EXPECT_EQ(Dialog(name), 0) << c.typed;
    EXPECT_EQ(name, SlashPath(c.result)) << c.typed;
  }
}

TEST_F(FileDialogTest, AFullNameLongerThanTheBoxComesBackWhole) {
  // 40 + 1 + 40 characters, and "/x.rpf" makes 87 even before the temporary directory's path is
  // put in front.
  const std::string deep = std::string(40, 'd') + "/" + std::string(40, 'e');
  // The first 40 characters are the outer directory, made before the one inside it.
  dir.MakeDirectory(deep.substr(0, 40));
  dir.MakeDirectory(deep);
  dir.WriteFile(deep + "/x.rpf", "");
  const std::string full = dir / (deep + "/x.rpf");
  ASSERT_GT(full.size(), 80u);

  std::string name = UpperCase(full);  // the current name, as Save passes it
  keys.Type({Enter});
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, UpperCase(full));

  name = deep + "/*.RPF";
  keys.Type({Enter, Enter, Enter});  // browse, pick x.rpf, accept it
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, UpperCase(full));
}

// The keys before Esc do change the text in the box, so this shows that editing works on a copy
// and the caller's string is written only on acceptance.
TEST_F(FileDialogTest, EscLeavesTheNameAsItWas) {
  std::string name = "OLD.RPF";
  keys.Type({Backspace, "x", Esc});
  EXPECT_EQ(Dialog(name), 1);
  EXPECT_EQ(name, "OLD.RPF");
  EXPECT_EQ(ScreenText(3, 12, 17), "FILE: ");
}

// b.rpf, A.RPF and c.txt; the directories zeta and Alpha, which holds x.rpf.
void MakeTree(const TempDir& dir) {
  // b is written before A and zeta before Alpha, so the order in which the entries were made
  // cannot pass for a sorted list.
  dir.WriteFile("b.rpf", "");
  dir.WriteFile("A.RPF", "");
  dir.WriteFile("c.txt", "");
  dir.MakeDirectory("zeta");
  dir.MakeDirectory("Alpha");
  dir.WriteFile("Alpha/x.rpf", "");
}

TEST_F(FileDialogTest, BrowserListsFilesThenParentThenDirectoriesEachSorted) {
  MakeTree(dir);
  std::string name = "*.RPF";
  keys.Type({Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ListTitle().substr(0, 1 + 28), "[" + (dir / "*.RPF").substr(0, 28));
  EXPECT_EQ(ListLine(1).substr(0, 13), "A       .RPF ");
  EXPECT_EQ(ListLine(2).substr(0, 13), "b       .rpf ");
  EXPECT_EQ(ListLine(3), "..             <DIR>          ");
  EXPECT_EQ(ListLine(4).substr(0, 21), "Alpha          <DIR> ");
  EXPECT_EQ(ListLine(5).substr(0, 21), "zeta           <DIR> ");
  EXPECT_EQ(ListLine(6), std::string(30, ' '));
  // Two matching files, the parent and two directories. The pattern drops c.txt but is not applied
  // to directories.
  EXPECT_EQ(FileDialogs.DirEntries.size(), 5u);
  // The first line is highlighted (reverse video), the others are not.
  EXPECT_EQ(ScreenAttr(6, 14), 0x70);
  EXPECT_EQ(ScreenAttr(7, 14), 0x07);
}

TEST_F(FileDialogTest, EnterOnADirectoryListsItAndPickingAFileFillsTheBox) {
  MakeTree(dir);
  std::string name;
  // With "*.*" the list is A.RPF, b.rpf, c.txt, "..", Alpha, zeta, so four steps down from the
  // first line reach Alpha. With "*.RPF" c.txt is missing and three are enough.
  const std::vector<std::string> toAlpha = {Enter, Down, Down, Down, Down, Enter};
  keys.Type(toAlpha);  // browse "*.*", then Alpha
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), dir / "Alpha");
  EXPECT_EQ(ListLine(1).substr(0, 13), "x       .rpf ");
  EXPECT_EQ(ListLine(2).substr(0, 2), "..");

  // The first dialog left the process in Alpha; the same keys fit only if the listing starts from
  // the top of the tree again.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  keys.Type(toAlpha);
  keys.Type({Enter, Enter});  // pick x.rpf, accept it
  name.clear();
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, UpperCase(dir / "Alpha/x.rpf"));
  // The name comes back in upper case, which is not the spelling on disk; ResolvePath is what
  // leads from it to the real file.
  EXPECT_EQ(ResolvePath(name), dir / "Alpha/x.rpf");
}

TEST_F(FileDialogTest, EscInTheBrowserGivesThePatternInTheDirectoryLastShown) {
  MakeTree(dir);
  std::string name = "*.RPF";
  keys.Type({Enter, Down, Down, Down, Enter, Esc});  // into Alpha, then Esc
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), dir / "Alpha");
  const std::string expected = dir / "Alpha/*.RPF";
  // The full path is longer than the box, so the box shows its end: the first 35 of its 36 columns
  // hold the last 35 characters.
  EXPECT_EQ(NameField().substr(0, 35), expected.substr(expected.size() - 35));
  keys.Type({Esc});
  // The first dialog was cut short by the end of the script and this one by Esc; neither may have
  // written to name.
  EXPECT_EQ(Dialog(name), 1);
  EXPECT_EQ(name, "*.RPF");
}

TEST_F(FileDialogTest, ParentEntryAndScrolling) {
  // Numbering from 10 to 21 keeps two digits, so the sorted order is also the numeric order.
  for (int i = 0; i < 12; ++i) dir.WriteFile("F" + std::to_string(10 + i) + ".RPF", "");
  dir.MakeDirectory("Sub");
  ASSERT_EQ(chdir("Sub"), 0);
  std::string name = "../*.RPF";
  std::vector<std::string> down(11, Down);
  keys.Type({Enter});
  keys.Type(down);  // the 12th line: the window has moved down two lines
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), dir.Path());
  EXPECT_EQ(ListLine(1).substr(0, 12), "F12     .RPF");
  EXPECT_EQ(ListLine(10).substr(0, 12), "F21     .RPF");
  // The window holds ten lines, rows 6 to 15. With entry 12 highlighted on the last of them, the
  // first line shows entry 3, which is F12.
  EXPECT_EQ(ScreenAttr(15, 14), 0x70);
  name = "*.RPF";
  keys.Type({Enter});
  // Twelve steps reach entry 13, the parent, so the window has scrolled; the twenty steps up are
  // more than needed and must stop at entry 1.
  keys.Type(std::vector<std::string>(12, Down));
  keys.Type(std::vector<std::string>(20, Up));  // back past the top stays at the top
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ListLine(1).substr(0, 12), "F10     .RPF");
  EXPECT_EQ(ScreenAttr(6, 14), 0x70);
}

// There are 150 files, F100 to F249, besides the parent and a directory. Ending at F199 shows that
// the list is sorted before it is cut, and that the entries after the files are lost first.
TEST_F(FileDialogTest, AtMostOneHundredEntries) {
  dir.MakeDirectory("many");
  for (int i = 0; i < 150; ++i) dir.WriteFile("many/F" + std::to_string(100 + i) + ".RPF", "");
  dir.MakeDirectory("many/sub");
  ASSERT_EQ(chdir("many"), 0);
  EXPECT_EQ(ReadDirectory(FileDialogs.DirEntries, "*.RPF", dir / "many"), 100);
  EXPECT_EQ(FileDialogs.DirEntries.front().RealName, "F100.RPF");
  EXPECT_EQ(FileDialogs.DirEntries.back().RealName, "F199.RPF");
}

TEST_F(FileDialogTest, PatternsMatchIgnoringCase) {
  MakeTree(dir);
  dir.WriteFile("noext", "");
  struct Case {
    std::string pattern;
    std::vector<std::string> files;
  } cases[] = {
      {"*.*", {"A.RPF", "b.rpf", "c.txt", "noext"}},
      {"*.rpf", {"A.RPF", "b.rpf"}},
      {"?.TXT", {"c.txt"}},
      {"B*", {"b.rpf"}},
      {"*.X", {}},
  };
  for (const auto& c : cases) {
    ReadDirectory(FileDialogs.DirEntries, c.pattern, dir.Path());
    std::vector<std::string> files;
    // Directories are listed whatever the pattern is, so they are left out by the "<DIR>" in their
    // second text before the files are compared.
    for (const auto& e : FileDialogs.DirEntries)
      if (e.Second.find("DIR") == std::string::npos) files.push_back(e.RealName);
    EXPECT_EQ(files, c.files) << c.pattern;
  }
  ReadDirectory(FileDialogs.DirEntries, "*.*", "/");
  EXPECT_EQ(FileDialogs.DirEntries.size(), 2u + 4u) << "no \"..\" in the root";
}

// The shown name keeps 11 characters and a tilde, then a blank as separator. Picking uses
// RealName, so the cut never reaches the returned path. The load at the end succeeds although name
// is in upper case and the file on disk is not.
TEST_F(FileDialogTest, LongNamesAreCutWithATildeAndStillPickTheRealFile) {
  dir.WriteFile("a-very-long-clone-name.rpf", "15420001\r\n");
  std::string name = "*.RPF";
  keys.Type({Enter, Enter, Enter});
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(FileDialogs.DirEntries.front().Name, "a-very-long~ ");
  EXPECT_EQ(name, UpperCase(dir / "a-very-long-clone-name.rpf"));
  EXPECT_EQ(LoadCloneFile(name, "1542", "0001"), 0);
}

TEST_F(FileDialogTest, FormatDirEntryTexts) {
  // The texts are in local time, so the zone is fixed; tzset makes the C library take up the
  // changed variable.
  setenv("TZ", "UTC", 1);
  tzset();
  SearchRecord file{"AB.RPF", false, 1290, 1700000000, true, false};  // 2023-11-14 22:13:20
  DirEntryTexts texts = FormatDirEntry(file);
  EXPECT_EQ(texts.Name, "AB      .RPF");
  EXPECT_EQ(texts.Date, "23-11-14");
  EXPECT_EQ(texts.Time, "22:13:20");
  EXPECT_EQ(texts.Size, "      1290");
  EXPECT_EQ(texts.Attributes, "_____R");
  // Time 0 is the first day of 1970. The leading full stop does not split the name into a padded
  // base and extension.
  SearchRecord sub{".cache", true, 4096, 0, false, true};
  texts = FormatDirEntry(sub);
  EXPECT_EQ(texts.Name, ".cache");
  EXPECT_EQ(texts.Date, "70-01-01");
  EXPECT_EQ(texts.Size, "<DIR>     ");
  EXPECT_EQ(texts.Attributes, "_D__H_");
  // A base of up to eight characters with a three-letter extension is padded so that the
  // extensions line up. Other names stay as they are up to 12 characters; "ninechars.rpf" has 13,
  // so 11 remain and a tilde follows.
  struct Case {
    std::string name, shown;
  } names[] = {
      {"NONAME.RPF", "NONAME  .RPF"},
      {"EIGHTCHR.RPF", "EIGHTCHR.RPF"},
      {"README", "README"},
      {"twelve-chars", "twelve-chars"},
      {"ninechars.rpf", "ninechars.r~"},
      {"a.b.c", "a.b.c"},
      {"x.conf", "x.conf"},
  };
  for (const auto& c : names)
    EXPECT_EQ(FormatDirEntry({c.name, false, 0, 0, false, false}).Name, c.shown) << c.name;
  unsetenv("TZ");
  tzset();
}

TEST_F(FileDialogTest, AFailedChangeIsShownAndTheLastGoodDirectoryListedAgain) {
  MakeTree(dir);
  // Alpha disappears while the list is on the screen.
  keys.actions[4] = [&] {
    ASSERT_EQ(unlink((dir / "Alpha/x.rpf").c_str()), 0);
    ASSERT_EQ(rmdir((dir / "Alpha").c_str()), 0);
  };
  std::string name = "*.RPF";
  keys.Type({Enter, Down, Down, Down, Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: Path not found");
  EXPECT_EQ(Current(), dir.Path());
  EXPECT_EQ(ListLine(1).substr(0, 12), "A       .RPF");
  EXPECT_EQ(ListLine(4).substr(0, 4), "zeta");
}

// The error is not the end of the dialog: the typed pattern is back in the box to be corrected,
// and the current directory has not moved.
TEST_F(FileDialogTest, APatternInAMissingDirectoryIsShownAndGivenBack) {
  std::string name;
  keys.TypeText("NOPE/*.RPF");
  keys.Type({Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: Path not found");
  EXPECT_EQ(Current(), dir.Path());
  EXPECT_EQ(NameField().substr(0, 10), "NOPE/*.RPF");
}
}  // namespace
