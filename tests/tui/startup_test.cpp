// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/clone_file.h"
#include "core/definition_reader.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "data/definition_text.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/temp_dir.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {

// Checks what the program holds before its first screen: the tables read from the definition text,
// the image taken from a user or region clone file, and the colour probe. The fixture loads the
// tables first, and tests then write marked clone files into a temporary directory, point
// Program.UserFile and Program.RegionFile at them and call LoadStartingImage. The first image byte
// tells which file won, 'U' for user and 'R' for region. Results come back through the shared
// Program and Errors state, so a test sets the paths before the load and reads LastError after it.
class StartupTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    UseDefinitionText(BuiltInDefinitionText());
    ReadProgramTables();
  }
  // A clone file whose first byte tells it apart.
  void WriteCloneFile(const std::string& name, char firstByte) {
    // The marker goes through the shared image, which is initialised again after the save, so a
    // marker seen later must have come from the file.
    WriteImage(Program.Image, 0, std::string(1, firstByte));
    ASSERT_EQ(SaveCloneFile(Program.Image, Dir / name, ModelCode, ModelRevision), 0);
    InitImage(Program.Image, 0, 0x1FF);
  }
  // GoogleTest builds a new fixture object for each test, so files written by one test are not
  // found by the next.
  TempDir Dir;
};

TEST_F(StartupTest, TablesComeFromTheDefinitionText) {
  EXPECT_EQ(Program.Image.RadioImage, std::string(512, '\0'));
  ASSERT_EQ(Program.Image.BlockTable.size(), 32u);
  // The last block closes the image exactly: 31 * 16 = 0x1F0, and 0x1F0 + 16 = 512 bytes.
  EXPECT_EQ(Program.Image.BlockTable[31].Address, 0x1F0);
  EXPECT_EQ(Program.Image.BlockTable[31].Length, 16);
  EXPECT_EQ(Errors.ErrorText[0], "");
  EXPECT_EQ(Errors.ErrorText[53], "File not found");
  EXPECT_EQ(Errors.ErrorText[70], "Permisson denied");
  EXPECT_EQ(Errors.ErrorText[78], "Illegal format file");
}

struct StartingImageCase {
  const char* Name;
  bool UserFileExists;
  bool RegionFileExists;
  bool Loaded;
  char FirstByte;
  const char* CurrentFile;  // "" = the user file
  // LastError after the load. A region file that loads does not clear the 53 left by a missing
  // user file, so the error can still be shown.
  int PendingError;
};

void PrintTo(const StartingImageCase& c, std::ostream* out) {
  *out << c.Name;
}

class StartingImageTest : public StartupTest,
                          public ::testing::WithParamInterface<StartingImageCase> {};

TEST_P(StartingImageTest, UserFileElseRegionFile) {
  const StartingImageCase& c = GetParam();
  if (c.UserFileExists) WriteCloneFile("MINE.RPF", 'U');
  if (c.RegionFileExists) WriteCloneFile("R40_USA.INI", 'R');
  Program.UserFile = Dir / "MINE.RPF";
  Program.RegionFile = Dir / "R40_USA.INI";
  Errors.LastError = 0;
  EXPECT_EQ(LoadStartingImage(), c.Loaded);
  // With neither file there is no loaded state to compare, so the remaining fields of that case
  // are not checked.
  if (!c.Loaded) return;
  EXPECT_EQ(Program.Image.RadioImage[0], c.FirstByte);
  EXPECT_EQ(Program.CurrentFileName, *c.CurrentFile ? c.CurrentFile : Dir / "MINE.RPF");
  EXPECT_EQ(Program.CurrentFilePath,
            *c.CurrentFile ? AbsolutePath(c.CurrentFile) : Dir / "MINE.RPF");
  // A user file that was not found is also forgotten: its path is emptied.
  EXPECT_EQ(Program.UserFile, c.UserFileExists ? Dir / "MINE.RPF" : "");
  EXPECT_EQ(Errors.LastError, c.PendingError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingImageTest,
    ::testing::Values(StartingImageCase{"UserFile", true, true, true, 'U', "", 0},
                      StartingImageCase{"UserFileWithoutRegionFile", true, false, true, 'U', "", 0},
                      StartingImageCase{"MissingUserFile", false, true, true, 'R', "NONAME.RPF",
                                        53},
                      StartingImageCase{"NeitherFile", false, false, false, 0, "", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Program.UserFile is not set here, unlike in MissingUserFile, where a named but absent file
// leaves 53 pending.
TEST_F(StartupTest, NoUserFileLoadsTheRegionFileWithNoErrorPending) {
  WriteCloneFile("R40_USA.INI", 'R');
  Program.RegionFile = Dir / "R40_USA.INI";
  EXPECT_TRUE(LoadStartingImage());
  EXPECT_EQ(Program.Image.RadioImage[0], 'R');
  EXPECT_EQ(Program.CurrentFileName, "NONAME.RPF");
  EXPECT_EQ(Errors.LastError, 0);
}

// The user file is resolved where the program starts: a relative name
// becomes an absolute path that later browsing cannot move.
TEST_F(StartupTest, TheUserFileIsKeptByItsAbsolutePath) {
  WriteCloneFile("received.rpf", 'U');
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  // The case differs from the file on disk on purpose: the name stays as given, while the path
  // takes the spelling found in the directory.
  Program.UserFile = "RECEIVED.RPF";
  Program.RegionFile = Dir / "R40_USA.INI";
  ASSERT_TRUE(LoadStartingImage());
  EXPECT_EQ(Program.CurrentFileName, "RECEIVED.RPF");
  EXPECT_EQ(Program.CurrentFilePath, Dir / "received.rpf");
}

// A pipe or device named as the user file is refused at once (a pipe with
// no writer would keep the program at "Loading ..."), and the region file
// is loaded instead.
TEST_F(StartupTest, AUserFileThatIsNoPlainFileGives75AndTheRegionFile) {
  WriteCloneFile("R40_USA.INI", 'R');
  ASSERT_EQ(mkfifo((Dir / "PIPE.RPF").c_str(), 0600), 0);
  Program.RegionFile = Dir / "R40_USA.INI";
  for (const std::string& user : {Dir / "PIPE.RPF", std::string("/dev/zero")}) {
    Program.UserFile = user;
    // Cleared on each pass, so the 75 from the pipe cannot satisfy the check for the device.
    Errors.LastError = 0;
    ASSERT_TRUE(LoadStartingImage()) << user;
    EXPECT_EQ(Program.Image.RadioImage[0], 'R') << user;
    EXPECT_EQ(Errors.LastError, 75) << user;
    EXPECT_EQ(Program.CurrentFileName, "NONAME.RPF") << user;
  }
}

TEST_F(StartupTest, ColourDisplayFollowsTheTerminal) {
  for (bool colours : {true, false}) {
    Term.Colours = colours;
    // A leftover error shows that the probe itself resets LastError, with or without colours.
    Errors.LastError = 5;
    EXPECT_EQ(ProbeColourDisplay(), colours ? 1 : 0);
    EXPECT_EQ(Errors.LastError, 0);
    EXPECT_EQ(Console.Foreground, 7);
    EXPECT_EQ(Console.Background, 0);
  }
}

}  // namespace
