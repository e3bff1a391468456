// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "base/text.h"
#include "core/clone_file.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "platform/services.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"
#include "tui/directories.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
using namespace Key;

// A scripted terminal that can change the file system just before it hands
// out the key with a given number (0-based), as a user at another prompt
// would while the list is on the screen.
class ActingTerminal : public FakeTerminal {
 public:
  std::string ReadKey(int timeoutMs) override {
    if (timeoutMs < 0) {
      if (auto it = Actions.find(HandedOut); it != Actions.end()) it->second();
      ++HandedOut;
    }
    return FakeTerminal::ReadKey(timeoutMs);
  }
  std::map<int, std::function<void()>> Actions;
  int HandedOut = 0;
};

class FileDialogTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Services.Terminal = &Keys;
    ResetFileDialogState();
    Errors.ErrorText[70] = "Permisson denied";
    Errors.ErrorText[76] = "Path not found";
    ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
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
  static std::string Current() {
    std::string directory;
    GetCurrentDirectory(directory);
    return directory;
  }
  // The list's line i (1-based): the list's frame is at row 5, column 13.
  static std::string ListLine(int i) { return ScreenText(5 + i, 14, 43); }
  static std::string ListTitle() { return ScreenText(5, 14, 43); }
  static std::string NameField() { return ScreenText(3, 18, 53); }

  ActingTerminal Keys;
  TempDir Dir;
};

// The keys that type text, then Enter.
std::vector<std::string> TypedThenEnter(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(std::string(1, c));
  keys.push_back(Enter);
  return keys;
}

// What the box holds when it waits for a key (the name Save offers, Load's
// pattern, a file picked in the browser, the pattern after Esc back from
// it) gives way to a character typed first; a movement key first keeps it.
TEST_F(FileDialogTest, AFirstCharacterReplacesNoname) {
  Dir.WriteFile("A.RPF", "");
  const std::string copy = Dir / "archive/20261225-093012-unsaved.RPF";
  struct Case {
    std::string Offered;
    std::vector<std::string> Keys;
    std::string Result;
  } cases[] = {
      {"NONAME.RPF", TypedThenEnter("backup"), "backup.RPF"},  // created as typed
      {"NONAME.RPF", {Enter}, "NONAME.RPF"},
      {"NONAME.RPF", {End, "x", Enter}, "NONAME.RPFx"},  // a movement key keeps the name
      {"NONAME.RPF", {"{", Enter}, "{.RPF"},
      {"MYBOAT.RPF", TypedThenEnter("backup"), "backup.RPF"},  // Save with a file loaded
      {"*.RPF", TypedThenEnter("Eur"), "Eur.RPF"},             // Load
      {copy, TypedThenEnter(Dir / "myboat.rpf"), Dir / "myboat.rpf"},
      {"*.RPF", {Enter, Enter, "b", Enter}, "b.RPF"},              // after a pick in the browser
      {"*.RPF", {Enter, Esc, "b", Enter}, "b.RPF"},                // after Esc back from it
      {"*.RPF", {Enter, Enter, End, "x", Enter}, Dir / "A.RPFx"},  // a picked name edited
      {"*.RPF",
       {Enter, Esc, Backspace, Backspace, Backspace, Backspace, Backspace, "b", Enter},
       Dir / "b.RPF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Offered + " -> " + c.Result);
    std::string name = c.Offered;
    Keys.Type(c.Keys);
    EXPECT_EQ(Dialog(name), 0);
    EXPECT_EQ(name, c.Result);
    Keys.Keys.clear();
  }
}

// Each character from the blank to "~" replaces the text whole, on opening
// and after a pick alike: the box then shows that character alone.
TEST_F(FileDialogTest, EveryCharacterTypedFirstReplacesTheText) {
  Dir.WriteFile("A.RPF", "");
  struct Start {
    std::string Offered;
    std::vector<std::string> Keys;  // before the character
  } starts[] = {{"MYBOAT.RPF", {}}, {"*.RPF", {Enter, Enter}}};
  for (const auto& start : starts) {
    for (int code = 32; code <= 126; ++code) {
      const std::string typed(1, static_cast<char>(code));
      SCOPED_TRACE(start.Offered + " then " + typed);
      std::string field;
      Keys.HandedOut = 0;
      Keys.Actions = {{static_cast<int>(start.Keys.size()) + 1, [&] { field = NameField(); }}};
      std::string name = start.Offered;
      Keys.Type(start.Keys);
      Keys.Type({typed, Esc});
      EXPECT_EQ(Dialog(name), 1);
      EXPECT_EQ(field, typed + std::string(35, ' '));
      ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
    }
  }
}

// Left, Right, Home, End, Backspace, Del, Ins, Ctrl-S and Ctrl-D as the
// first key keep the text and edit it, NONAME.RPF included.
TEST_F(FileDialogTest, AMovementOrEditingKeyFirstKeepsTheText) {
  struct Case {
    std::vector<std::string> Keys;
    std::string Result;
  } cases[] = {
      {{Left, "x", Enter}, "NONAME.RPxF"},
      {{Ctrl('S'), "x", Enter}, "NONAME.RPxF"},
      {{Left, Right, "x", Enter}, "NONAME.RPFx"},
      {{Right, Backspace, "x", Enter}, "NONAME.RPFx"},  // past the end, then back
      {{Ctrl('D'), Backspace, "x", Enter}, "NONAME.RPFx"},
      {{Home, "x", Enter}, "xNONAME.RPF"},
      {{End, "x", Enter}, "NONAME.RPFx"},
      {{Backspace, "x", Enter}, "NONAME.RPx"},
      {{Del, "x", Enter}, "NONAME.RPFx"},       // nothing to delete at the end
      {{Ins, Left, "x", Enter}, "NONAME.RPx"},  // overwrite from now on
      {{Up, "x", Enter}, "NONAME.RPFx"},        // a key the box ignores
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Result);
    Console.OverwriteMode = false;
    std::string name = "NONAME.RPF";
    Keys.Type(c.Keys);
    EXPECT_EQ(Dialog(name), 0);
    EXPECT_EQ(name, c.Result);
    Keys.Keys.clear();
  }
}

TEST_F(FileDialogTest, TypedNamesComeBackAsTypedWithTheFullStopRule) {
  struct Case {
    std::string Typed, Result;
  } cases[] = {
      {"DATA.V2/FILE", "DATA.V2/FILE"}, {"FILE", "FILE.RPF"},   {"sub/file", "sub/file.RPF"},
      {"..\\data\\my", "../data/my"},  // "\" typed is "/", and ".." has a full stop
      {"  spaced  ", "spaced.RPF"},     {"foo.rpf", "foo.rpf"},
  };
  for (const auto& c : cases) {
    std::string name;
    Keys.TypeText(c.Typed);
    Keys.Type({Enter});
    EXPECT_EQ(Dialog(name), 0) << c.Typed;
    EXPECT_EQ(name, SlashPath(c.Result)) << c.Typed;
  }
}

TEST_F(FileDialogTest, AFullNameLongerThanTheBoxComesBackWhole) {
  const std::string deep = std::string(40, 'd') + "/" + std::string(40, 'e');
  Dir.MakeDirectory(deep.substr(0, 40));
  Dir.MakeDirectory(deep);
  Dir.WriteFile(deep + "/x.rpf", "");
  const std::string full = Dir / (deep + "/x.rpf");
  ASSERT_GT(full.size(), 80u);

  std::string name = UpperCase(full);  // the current name, as Save passes it
  Keys.Type({Enter});
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, UpperCase(full));

  name = deep + "/*.RPF";
  Keys.Type({Enter, Enter, Enter});  // browse, pick x.rpf, accept it
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, full);
}

TEST_F(FileDialogTest, EscLeavesTheNameAsItWas) {
  std::string name = "OLD.RPF";
  Keys.Type({Backspace, "x", Esc});
  EXPECT_EQ(Dialog(name), 1);
  EXPECT_EQ(name, "OLD.RPF");
  EXPECT_EQ(ScreenText(3, 12, 17), "FILE: ");
}

// b.rpf, A.RPF and c.txt; the directories zeta and Alpha, which holds x.rpf.
void MakeTree(const TempDir& dir) {
  dir.WriteFile("b.rpf", "");
  dir.WriteFile("A.RPF", "");
  dir.WriteFile("c.txt", "");
  dir.MakeDirectory("zeta");
  dir.MakeDirectory("Alpha");
  dir.WriteFile("Alpha/x.rpf", "");
}

TEST_F(FileDialogTest, BrowserListsFilesThenParentThenDirectoriesEachSorted) {
  MakeTree(Dir);
  std::string name = "*.RPF";
  Keys.Type({Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ListLine(1).substr(0, 13), "A       .RPF ");
  EXPECT_EQ(ListLine(2).substr(0, 13), "b       .rpf ");
  EXPECT_EQ(ListLine(3), "..             <DIR>          ");
  EXPECT_EQ(ListLine(4).substr(0, 21), "Alpha          <DIR> ");
  EXPECT_EQ(ListLine(5).substr(0, 21), "zeta           <DIR> ");
  EXPECT_EQ(ListLine(6), std::string(30, ' '));
  EXPECT_EQ(FileDialogs.DirEntries.size(), 5u);
  // The first line is highlighted (reverse video), the others are not.
  EXPECT_EQ(ScreenAttr(6, 14), 0x70);
  EXPECT_EQ(ScreenAttr(7, 14), 0x07);
}

TEST_F(FileDialogTest, EnterOnADirectoryListsItAndPickingAFileFillsTheBox) {
  MakeTree(Dir);
  std::string name;
  const std::vector<std::string> toAlpha = {Enter, Down, Down, Down, Down, Enter};
  Keys.Type(toAlpha);  // browse "*.*", then Alpha
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), Dir / "Alpha");
  EXPECT_EQ(ListLine(1).substr(0, 13), "x       .rpf ");
  EXPECT_EQ(ListLine(2).substr(0, 2), "..");

  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  Keys.Type(toAlpha);
  Keys.Type({Enter, Enter});  // pick x.rpf, accept it
  name.clear();
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, Dir / "Alpha/x.rpf");
}

TEST_F(FileDialogTest, EscInTheBrowserGivesThePatternInTheDirectoryLastShown) {
  MakeTree(Dir);
  std::string name = "*.RPF";
  Keys.Type({Enter, Down, Down, Down, Enter, Esc});  // into Alpha, then Esc
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), Dir / "Alpha");
  // However long the path, the box shows its end.
  const std::string shown = TrimTrailingBlanks(NameField());
  EXPECT_TRUE(shown.ends_with("/Alpha/*.RPF")) << shown;
  EXPECT_TRUE((Dir / "Alpha/*.RPF").ends_with(shown)) << shown;
  Keys.Type({Esc});
  EXPECT_EQ(Dialog(name), 1);
  EXPECT_EQ(name, "*.RPF");
}

TEST_F(FileDialogTest, ParentEntryAndScrolling) {
  for (int i = 0; i < 12; ++i) {
    std::string name = "F";
    name += std::to_string(10 + i);
    Dir.WriteFile(name + ".RPF", "");
  }
  Dir.MakeDirectory("Sub");
  ASSERT_EQ(chdir("Sub"), 0);
  std::string name = "../*.RPF";
  std::vector<std::string> down(11, Down);
  Keys.Type({Enter});
  Keys.Type(down);  // the 12th line: the window has moved down two lines
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), Dir.Path());
  EXPECT_EQ(ListLine(1).substr(0, 12), "F12     .RPF");
  EXPECT_EQ(ListLine(10).substr(0, 12), "F21     .RPF");
  EXPECT_EQ(ScreenAttr(15, 14), 0x70);
  name = "*.RPF";
  Keys.Type({Enter});
  Keys.Type(std::vector<std::string>(12, Down));
  Keys.Type(std::vector<std::string>(20, Up));  // back past the top stays at the top
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ListLine(1).substr(0, 12), "F10     .RPF");
  EXPECT_EQ(ScreenAttr(6, 14), 0x70);
}

// 150 files F100.RPF ... F249.RPF and the directories sub and zed in "many".
void MakeManyFiles(const TempDir& dir) {
  dir.MakeDirectory("many");
  for (int i = 0; i < 150; ++i) dir.WriteFile("many/F" + std::to_string(100 + i) + ".RPF", "");
  dir.MakeDirectory("many/sub");
  dir.MakeDirectory("many/zed");
}

// No file is left out: every one, then the way up and every directory.
TEST_F(FileDialogTest, EveryFileThenTheWayUpAndEveryDirectory) {
  MakeManyFiles(Dir);
  ASSERT_EQ(chdir("many"), 0);
  ASSERT_EQ(ReadDirectory(FileDialogs.DirEntries, "*.RPF", Dir / "many"), 153);
  std::vector<std::string> names;
  for (const auto& e : FileDialogs.DirEntries) names.push_back(e.RealName);
  EXPECT_EQ(names.front(), "F100.RPF");
  EXPECT_EQ(names[149], "F249.RPF");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 150, names.end()),
            (std::vector<std::string>{"..", "sub", "zed"}));
}

// PgDn and PgUp move the selection and the window by a page of 10 lines,
// Home and End to the first and the last line; none goes past an end.
TEST_F(FileDialogTest, PagesAndEndsOfALongList) {
  MakeManyFiles(Dir);
  ASSERT_EQ(chdir("many"), 0);
  struct Case {
    std::vector<std::string> Keys;
    std::string FirstShown;
    int Highlighted;  // the list line shown highlighted
  } cases[] = {
      {{PgDn}, "F110", 1},
      {{Down, PgDn}, "F110", 2},
      {{PgDn, PgDn, PgUp}, "F110", 1},
      {{PgUp}, "F100", 1},
      {{End}, "F243", 10},  // the last line is "zed"
      {{End, PgDn}, "F243", 10},
      {{End, PgUp}, "F233", 10},
      {{End, Home}, "F100", 1},
      {{Down, Down, Home}, "F100", 1},
      {std::vector<std::string>(20, PgDn), "F243", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.FirstShown + " " + std::to_string(c.Highlighted));
    std::string name = "*.RPF";
    Keys.Type({Enter});
    Keys.Type(c.Keys);
    EXPECT_EQ(Dialog(name), -1);
    EXPECT_EQ(ListLine(1).substr(0, 4), c.FirstShown);
    for (int line = 1; line <= 10; ++line)
      EXPECT_EQ(ScreenAttr(5 + line, 14), line == c.Highlighted ? 0x70 : 0x07) << line;
  }
  EXPECT_EQ(ListLine(10).substr(0, 3), "zed");
  std::string name = "*.RPF";
  Keys.Type({Enter, End, Up, Up, Up, Enter, Enter});  // the last file, accepted
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, Dir / "many/F249.RPF");
}

TEST_F(FileDialogTest, PatternsMatchIgnoringCase) {
  MakeTree(Dir);
  Dir.WriteFile("noext", "");
  struct Case {
    std::string Pattern;
    std::vector<std::string> Files;
  } cases[] = {
      {"*.*", {"A.RPF", "b.rpf", "c.txt", "noext"}},
      {"*.rpf", {"A.RPF", "b.rpf"}},
      {"?.TXT", {"c.txt"}},
      {"B*", {"b.rpf"}},
      {"*.X", {}},
  };
  for (const auto& c : cases) {
    ReadDirectory(FileDialogs.DirEntries, c.Pattern, Dir.Path());
    std::vector<std::string> files;
    for (const auto& e : FileDialogs.DirEntries)
      if (e.Second.find("DIR") == std::string::npos) files.push_back(e.RealName);
    EXPECT_EQ(files, c.Files) << c.Pattern;
  }
  ReadDirectory(FileDialogs.DirEntries, "*.*", "/");
  EXPECT_EQ(FileDialogs.DirEntries.size(), 2u + 4u) << "no \"..\" in the root";
}

TEST_F(FileDialogTest, LongNamesAreCutWithATildeAndStillPickTheRealFile) {
  Dir.WriteFile("a-very-long-clone-name.rpf", "15420001\r\n");
  std::string name = "*.RPF";
  Keys.Type({Enter, Enter, Enter});
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(FileDialogs.DirEntries.front().Name, "a-very-long~ ");
  EXPECT_EQ(name, Dir / "a-very-long-clone-name.rpf");
  EXPECT_EQ(LoadCloneFile(Program.Image, name, "1542", "0001"), 0);
}

TEST_F(FileDialogTest, FormatDirEntryTexts) {
  setenv("TZ", "UTC", 1);
  tzset();
  SearchRecord file{"AB.RPF", false, 1290, 1700000000, true, false};  // 2023-11-14 22:13:20
  DirEntryTexts texts = FormatDirEntry(file);
  EXPECT_EQ(texts.Name, "AB      .RPF");
  EXPECT_EQ(texts.Date, "23-11-14");
  EXPECT_EQ(texts.Time, "22:13:20");
  EXPECT_EQ(texts.Size, "      1290");
  EXPECT_EQ(texts.Attributes, "_____R");
  SearchRecord sub{".cache", true, 4096, 0, false, true};
  texts = FormatDirEntry(sub);
  EXPECT_EQ(texts.Name, ".cache");
  EXPECT_EQ(texts.Date, "70-01-01");
  EXPECT_EQ(texts.Size, "<DIR>     ");
  EXPECT_EQ(texts.Attributes, "_D__H_");
  struct Case {
    std::string Name, Shown;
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
    EXPECT_EQ(FormatDirEntry({c.Name, false, 0, 0, false, false}).Name, c.Shown) << c.Name;
  unsetenv("TZ");
  tzset();
}

TEST_F(FileDialogTest, AFailedChangeIsShownAndTheLastGoodDirectoryListedAgain) {
  MakeTree(Dir);
  // Alpha disappears while the list is on the screen.
  Keys.Actions[4] = [&] {
    ASSERT_EQ(unlink((Dir / "Alpha/x.rpf").c_str()), 0);
    ASSERT_EQ(rmdir((Dir / "Alpha").c_str()), 0);
  };
  std::string name = "*.RPF";
  Keys.Type({Enter, Down, Down, Down, Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: Path not found");
  EXPECT_EQ(Current(), Dir.Path());
  EXPECT_EQ(ListLine(1).substr(0, 12), "A       .RPF");
  EXPECT_EQ(ListLine(4).substr(0, 4), "zeta");
}

TEST_F(FileDialogTest, APatternInAMissingDirectoryIsShownAndGivenBack) {
  std::string name;
  Keys.TypeText("NOPE/*.RPF");
  Keys.Type({Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: Path not found");
  EXPECT_EQ(Current(), Dir.Path());
  EXPECT_EQ(NameField().substr(0, 10), "NOPE/*.RPF");
}
// With foo.rpf and FOO.RPF side by side, what is typed or picked is what
// comes back, never its upper-case twin.
TEST_F(FileDialogTest, PickedNamesComeBackAsTheFileSystemHasThem) {
  Dir.WriteFile("foo.rpf", "");
  Dir.WriteFile("FOO.RPF", "");
  Dir.WriteFile("back\\slash", "");  // a "\" in a real name, and no full stop
  struct Case {
    std::string Pattern;
    int Downs;
    std::string Picked;
  } cases[] = {
      {"*.RPF", 0, "FOO.RPF"},
      {"*.RPF", 1, "foo.rpf"},
      {"back*", 0, "back\\slash"},
  };
  for (const auto& c : cases) {
    std::string name = c.Pattern;
    Keys.Type({Enter});
    Keys.Type(std::vector<std::string>(c.Downs, Down));
    Keys.Type({Enter, Enter});
    ASSERT_EQ(Dialog(name), 0) << c.Picked;
    EXPECT_EQ(name, Dir / c.Picked);
  }
  std::string name = "foo.rpf";  // the name offered comes back as it is
  Keys.Type({Enter});
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, "foo.rpf");
}

// In a directory that can be entered but not listed, a name that exists as
// written is found, and a file listed below it can be picked.
TEST_F(FileDialogTest, NamesUnderADirectoryThatCannotBeListedAreTakenAsWritten) {
  Dir.MakeDirectory("noread");
  Dir.MakeDirectory("noread/sub");
  Dir.WriteFile("noread/b.rpf", "15420001\r\n");
  Dir.WriteFile("noread/sub/c.rpf", "15420001\r\n");
  for (const char* path : {"", "noread", "noread/b.rpf", "noread/sub", "noread/sub/c.rpf"})
    ASSERT_TRUE(GiveToOrdinaryUser(Dir / path)) << path;
  ASSERT_EQ(chmod((Dir / "noread").c_str(), 0311), 0);
  struct Case {
    std::vector<std::string> Keys;
    std::string Name;
  } cases[] = {
      {{"n", "o", "r", "e", "a", "d", "/", "b", ".", "r", "p", "f", Enter}, "noread/b.rpf"},
      {{"n", "o", "r", "e", "a", "d", "/", "s", "u", "b", "/", Enter, Enter, Enter},
       Dir / "noread/sub/c.rpf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Keys.Keys.clear();
    Keys.Type(c.Keys);
    // 1 = the name came back wrong; otherwise the load's and the save's errors.
    const int result = AsOrdinaryUser([&] {
      std::string name;
      if (Dialog(name) != 0 || name != c.Name) return 1;
      return LoadCloneFile(Program.Image, name, "1542", "0001") * 2 +
             SaveCloneFile(Program.Image, name, "1542", "0001") * 200;
    });
    EXPECT_EQ(result, 0);
  }
  ASSERT_EQ(chmod((Dir / "noread").c_str(), 0755), 0);
  EXPECT_FALSE(FileExists(Dir / "noread/B.RPF"));
  EXPECT_EQ(ReadWholeFile(Dir / "noread/b.rpf").size(), 1290u);
}

TEST_F(FileDialogTest, NamesInUtf8ShowInCp437AndPickTheRealFile) {
  Dir.WriteFile("\xc3\xa9t\xc3\xa9.rpf", "");  // "ete" with acute accents
  Dir.WriteFile("\xe6\x97\xa5.rpf", "");       // a CJK character: no CP437 form
  std::string name = "*.RPF";
  Keys.Type({Enter, Down});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ListLine(1).substr(0, 13), "\x82t\x82     .rpf ");
  EXPECT_EQ(ListLine(2).substr(0, 13), "?       .rpf ");
  Keys.Type({Enter, Down, Enter, Enter});
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, Dir / "\xe6\x97\xa5.rpf");
}

TEST_F(FileDialogTest, ALongDirectoryShowsTheEndOfItsPathInTheTitle) {
  const std::string deep = "boats-and-their-radios/the-second-boat";
  Dir.MakeDirectory("boats-and-their-radios");
  Dir.MakeDirectory(deep);
  std::string name = deep + "/*.RPF";
  Keys.Type({Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ListTitle(), "[...ios/the-second-boat/*.RPF]");
}

TEST_F(FileDialogTest, ATildeAtTheStartIsTheHomeDirectory) {
  Dir.MakeDirectory("home");
  Dir.WriteFile("home/x.rpf", "");
  const char* saved = std::getenv("HOME");
  const std::string before = saved ? saved : "";
  setenv("HOME", (Dir / "home").c_str(), 1);
  std::string name;
  Keys.Type({"~", "/", "b", "o", "a", "t", Enter});
  EXPECT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, Dir / "home/boat.RPF");
  name.clear();
  Keys.Type({"~", Enter, Esc});  // "~" alone browses the home directory
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(Current(), Dir / "home");
  EXPECT_EQ(ListLine(1).substr(0, 13), "x       .rpf ");
  if (saved)
    setenv("HOME", before.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(FileDialogTest, WithTheCurrentDirectoryRemovedAbsolutePatternsStillBrowse) {
  Dir.WriteFile("A.RPF", "");
  Dir.MakeDirectory("gone");
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir((Dir / "gone").c_str()), 0);
  std::string name = Dir / "*.RPF";  // however long the path
  Keys.Type({Enter, Enter, Enter});  // browse, pick A.RPF, accept it
  ASSERT_EQ(Dialog(name), 0);
  EXPECT_EQ(name, Dir / "A.RPF");
  ASSERT_EQ(mkdir((Dir / "gone").c_str(), 0777), 0);
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir((Dir / "gone").c_str()), 0);
  name.clear();
  Keys.TypeText("*.RPF");
  Keys.Type({Enter});
  EXPECT_EQ(Dialog(name), -1);
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: Path not found");
  EXPECT_EQ(NameField().substr(0, 6), "*.RPF ");
}

// The Save box shows the end of a long offered name inside its frame.
TEST_F(FileDialogTest, ALongOfferedNameStaysInsideTheBox) {
  const std::string offered = "/" + std::string(50, 'd') + "/NONAME.RPF";
  std::string field, frame, beside;
  Keys.Actions[0] = [&] {  // the box as it waits for the first key
    field = NameField();
    frame = ScreenText(3, 56, 56);
    beside = ScreenText(3, 57, 80);
  };
  std::string name = offered;
  Keys.Type({Esc});
  EXPECT_EQ(Dialog(name), 1);
  EXPECT_EQ(field, offered.substr(offered.size() - 36));
  EXPECT_EQ(frame, ScreenText(3, 10, 10)) << "the right frame as the left one";
  EXPECT_EQ(beside, std::string(24, ' '));
}
}  // namespace
