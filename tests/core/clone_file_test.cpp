// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clone_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#include "core/errors.h"
#include "core/radio_image.h"
#include "platform/signal_path.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"

namespace {
const std::string Header = "15420001";

// The data line of block k (0-based) with every byte = value.
std::string DataLine(int k, int value) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04X10", k * 16);
  std::string line = prefix;
  char byte[3];
  std::snprintf(byte, sizeof byte, "%02X", value);
  for (int i = 0; i < 16; ++i) line += byte;
  return line;
}

// A clone file with the header and the first count blocks filled with value.
std::string CloneText(int count, int value) {
  std::string text = Header + "\r\n";
  for (int k = 0; k < count; ++k) text += DataLine(k, value) + "\r\n";
  return text;
}

class CloneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetErrorState();
    Image = StandardImage();
  }
  int Load(const std::string& bytes) {
    Dir.WriteFile("T.RPF", bytes);
    return LoadCloneFile(Image, Dir / "T.RPF", "1542", "0001");
  }
  // An image with a distinct byte at every address.
  void FillPattern() {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 7 + 3) & 0xFF);
    WriteImage(Image, 0, bytes);
  }
  TempDir Dir;
};

TEST_F(CloneFileTest, SaveWritesTheExactFormatAndLoadReadsItBack) {
  FillPattern();
  const std::string saved = Image.RadioImage;
  int begun = 0;
  const FileBegun count = [&begun] { ++begun; };
  ASSERT_EQ(SaveCloneFile(Image, Dir / "OUT.RPF", "1542", "0001", FileNaming::AsTyped,
                          ExistingFile::Replace, count),
            0);
  EXPECT_EQ(begun, 1);
  std::string text = ReadWholeFile(Dir / "OUT.RPF");
  ASSERT_EQ(text.size(), 10u + 32u * 40u);
  EXPECT_EQ(text.substr(0, 10), "15420001\r\n");
  EXPECT_EQ(text.substr(10, 6), "000010");
  EXPECT_EQ(text.substr(10 + 31 * 40, 6), "01F010");
  EXPECT_EQ(text.substr(10 + 6, 6), "030A11");  // upper-case digits
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  Image = StandardImage();
  ASSERT_EQ(
      LoadCloneFile(Image, Dir / "OUT.RPF", "1542", "0001", FileNaming::AsTyped, nullptr, count),
      0);
  EXPECT_EQ(Image.RadioImage, saved);
  EXPECT_EQ(begun, 2);
  EXPECT_EQ(Errors.LastError, 0);
}

TEST_F(CloneFileTest, ShortFilesLoadAndKeepTheRest) {
  const std::string lowerCaseLine =
      "  00001"
      "0" +
      std::string(32, 'a') + "   ";
  struct Case {
    const char* What;
    std::string Bytes;
    int BlocksLoaded;
    char Value;
  } cases[] = {
      {"empty file", "", 0, 0},
      {"header only", Header + "\r\n", 0, 0},
      {"header without line end", Header, 0, 0},
      {"ten data lines", CloneText(10, 0x55), 10, 0x55},
      {"last line without line end", CloneText(3, 0x55) + DataLine(3, 0x55), 4, 0x55},
      {"lower case and blanks", "  " + Header + " \r\n" + lowerCaseLine + "\r\n", 1, '\xAA'},
      {"NULs dropped",
       std::string("1542\0"
                   "0001\r\n",
                   11) +
           DataLine(0, 0x55) + "\r\n",
       1, 0x55},
      {"Ctrl-Z ends the file", CloneText(2, 0x55) + "\x1a" + "garbage\r\n", 2, 0x55},
      {"all 32 blocks", CloneText(32, 0x55), 32, 0x55},
      {"blanks around lines far beyond 1024 bytes",
       std::string(3000, ' ') + Header + std::string(3000, ' ') + "\r\n" + std::string(2000, ' ') +
           DataLine(0, 0x55) + std::string(100000, ' ') + "\r\n",
       1, 0x55},
  };
  for (const auto& c : cases) {
    Image = StandardImage();
    FillPattern();
    const std::string before = Image.RadioImage;
    EXPECT_EQ(Load(c.Bytes), 0) << c.What;
    for (int k = 0; k < 32; ++k) {
      std::string expected =
          k < c.BlocksLoaded ? std::string(16, c.Value) : before.substr(k * 16, 16);
      EXPECT_EQ(Image.RadioImage.substr(k * 16, 16), expected) << c.What << " block " << k;
    }
  }
}

TEST_F(CloneFileTest, BadFilesGive78AndLeaveTheImageAsItWas) {
  const std::string ten = CloneText(10, 0x55);
  struct Case {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"other revision", "15420002\r\n"},
      {"blank inside header", "1542 0001\r\n"},
      {"other model", "15430001\r\n"},
      {"blank line first", "\r\n" + Header + "\r\n"},
      {"LF line ends", Header + "\n" + DataLine(0, 0x55) + "\n"},
      {"blocks out of order", ten + DataLine(11, 0x55) + "\r\n"},
      {"wrong length field", ten + "00A00F" + std::string(30, '1') + "\r\n"},
      {"31 data characters", ten + DataLine(10, 0x55).substr(0, 6 + 31) + "\r\n"},
      {"33 data characters", ten + DataLine(10, 0x55) + "5\r\n"},
      {"30 data characters", ten + DataLine(10, 0x55).substr(0, 6 + 30) + "\r\n"},
      {"address not hexadecimal", Header + "\r\n" + "00G010" + std::string(32, '0') + "\r\n"},
      {"short line", Header + "\r\n" + "000\r\n"},
      {"blank line after the last block", CloneText(32, 0x55) + "\r\n"},
      {"33rd data line", CloneText(32, 0x55) + DataLine(0, 0x55) + "\r\n"},
      {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"comment line", Header + "\r\n; comment\r\n"},
  };
  for (const auto& c : cases) {
    Image = StandardImage();
    FillPattern();
    const std::string before = Image.RadioImage;
    EXPECT_EQ(Load(c.Bytes), 78) << c.What;
    EXPECT_EQ(Errors.LastError, 78) << c.What;
    EXPECT_EQ(Image.RadioImage, before) << c.What;
  }
}

TEST_F(CloneFileTest, AMegabyteLineIsRefusedWithoutHangingOrCrashing) {
  FillPattern();
  const std::string before = Image.RadioImage;
  EXPECT_EQ(Load(Header + "\r\n" + std::string(4 << 20, '0')), 78);
  // NULs only: one empty line, which is no header
  EXPECT_EQ(Load(std::string(1 << 20, '\0')), 78);
  // Blanks inside the text count: a data line of 2000 characters.
  EXPECT_EQ(Load(Header + "\r\n" + "0000" + std::string(2000, ' ') + "10\r\n"), 78);
  EXPECT_EQ(Image.RadioImage, before);
}

TEST_F(CloneFileTest, OpenFailuresLeaveTheImageAndShowNothing) {
  FillPattern();
  const std::string before = Image.RadioImage;
  Dir.MakeDirectory("SUB");
  struct Case {
    std::string Path;
    int Error;
  } cases[] = {
      {Dir / "MISSING.RPF", 53},
      {Dir / "NODIR/MISSING.RPF", 76},
      {Dir / "SUB", 75},
  };
  for (const auto& c : cases) {
    Errors.LastError = 0;
    EXPECT_EQ(LoadCloneFile(Image, c.Path, "1542", "0001", FileNaming::AsTyped, nullptr,
                            [&] { ADD_FAILURE() << "begun: " << c.Path; }),
              c.Error)
        << c.Path;
    EXPECT_EQ(Errors.LastError, c.Error) << c.Path;
    EXPECT_EQ(Image.RadioImage, before);
  }
}

TEST_F(CloneFileTest, LoadFindsTheFileInAnyCaseButTakesTheExactNameFirst) {
  Dir.MakeDirectory("data");
  Dir.WriteFile("data/myfile.rpf", CloneText(1, 0x66));
  EXPECT_EQ(LoadCloneFile(Image, Dir / "DATA/MYFILE.RPF", "1542", "0001"), 0);
  EXPECT_EQ(Image.RadioImage[0], '\x66');
  Dir.WriteFile("data/MYFILE.RPF", CloneText(1, 0x77));
  EXPECT_EQ(LoadCloneFile(Image, Dir / "data/myfile.rpf", "1542", "0001"), 0);
  EXPECT_EQ(Image.RadioImage[0], '\x66');
  // A "\" is part of a name here; the dialog reads a typed one as "/".
  Dir.WriteFile("a\\b.rpf", CloneText(1, 0x44));
  EXPECT_EQ(LoadCloneFile(Image, Dir / "a\\b.rpf", "1542", "0001"), 0);
  EXPECT_EQ(Image.RadioImage[0], '\x44');
}

// A batch program needs every block from the file, under its exact name.
TEST_F(CloneFileTest, AWholeFileLoadRefusesShortFilesAndOtherNames) {
  Dir.MakeDirectory("data");
  Dir.WriteFile("data/myfile.rpf", CloneText(32, 0x66));
  const struct {
    std::string Name, Bytes;  // bytes written to data/T.RPF first when not empty
    int Error, MissingBlock, FaultyLine;
  } cases[] = {
      {"data/myfile.rpf", "", 0, 0, 0},
      {"DATA/MYFILE.RPF", "", 76, 0, 0},
      {"data/MYFILE.RPF", "", 53, 0, 0},
      {"data\\myfile.rpf", "", 53, 0, 0},
      {"data/T.RPF", Header + "\r\n", 78, 1, 0},
      {"data/T.RPF", CloneText(31, 0x55), 78, 32, 0},
      {"data/T.RPF", CloneText(2, 0x55) + "\x1a" + CloneText(32, 0x55), 78, 3, 0},
      {"data/T.RPF", CloneText(4, 0x55) + "0040100\r\n", 78, 0, 6},
      {"data/T.RPF", "15420002\r\n", 78, 0, 1},
  };
  for (const auto& c : cases) {
    if (!c.Bytes.empty()) Dir.WriteFile("data/T.RPF", c.Bytes);
    FillPattern();
    const std::string before = Image.RadioImage;
    CloneFileReport report;
    int missing = -1;
    EXPECT_EQ(LoadWholeCloneFile(Image, Dir / c.Name, "1542", "0001", report, missing), c.Error)
        << c.Name << " " << c.Bytes.size();
    EXPECT_EQ(missing, c.MissingBlock) << c.Name << " " << c.Bytes.size();
    EXPECT_EQ(report.FaultyLine, c.FaultyLine) << c.Name << " " << c.Bytes.size();
    EXPECT_EQ(Image.RadioImage, c.Error ? before : std::string(512, '\x66')) << c.Name;
  }
}

TEST_F(CloneFileTest, AnExactSaveKeepsTheNameAsGiven) {
  Dir.WriteFile("myfile.rpf", "old");
  ASSERT_EQ(SaveCloneFile(Image, Dir / "MYFILE.RPF", "1542", "0001", FileNaming::Exact), 0);
  ASSERT_EQ(SaveCloneFile(Image, Dir / "back\\slash.rpf", "1542", "0001", FileNaming::Exact), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "myfile.rpf"), "old");
  EXPECT_EQ(ReadWholeFile(Dir / "MYFILE.RPF").size(), 10u + 32u * 40u);
  EXPECT_TRUE(FileExists(Dir / "back\\slash.rpf"));
}

TEST_F(CloneFileTest, SaveReplacesTheFileOfAnyCaseAndKeepsItsPermissions) {
  Dir.WriteFile("myfile.rpf", "old");
  ASSERT_EQ(chmod((Dir / "myfile.rpf").c_str(), 0640), 0);
  ASSERT_EQ(SaveCloneFile(Image, Dir / "MYFILE.RPF", "1542", "0001"), 0);
  EXPECT_FALSE(FileExists(Dir / "MYFILE.RPF"));
  EXPECT_EQ(ReadWholeFile(Dir / "myfile.rpf").size(), 1290u);
  struct stat info {};
  ASSERT_EQ(stat((Dir / "myfile.rpf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(CloneFileTest, SaveThroughALinkReplacesTheFileItNames) {
  Dir.WriteFile("REAL.RPF", "old");
  ASSERT_EQ(symlink("REAL.RPF", (Dir / "LINK.RPF").c_str()), 0);
  ASSERT_EQ(SaveCloneFile(Image, Dir / "LINK.RPF", "1542", "0001"), 0);
  struct stat info {};
  ASSERT_EQ(lstat((Dir / "LINK.RPF").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadWholeFile(Dir / "REAL.RPF").size(), 1290u);
}

// A link whose file is not there yet: the save creates that file and the
// link stays; where its directory is missing too, that is the error.
TEST_F(CloneFileTest, SaveThroughALinkToAMissingFileCreatesTheFileItNames) {
  Dir.MakeDirectory("SUB");
  ASSERT_EQ(symlink("SUB/NEW.RPF", (Dir / "LINK.RPF").c_str()), 0);
  ASSERT_EQ(symlink("NODIR/X.RPF", (Dir / "NOWHERE.RPF").c_str()), 0);
  EXPECT_EQ(SaveCloneFile(Image, Dir / "LINK.RPF", "1542", "0001"), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "SUB/NEW.RPF").size(), 1290u);
  EXPECT_EQ(SaveCloneFile(Image, Dir / "NOWHERE.RPF", "1542", "0001"), 76);
  for (const char* link : {"LINK.RPF", "NOWHERE.RPF"}) {
    struct stat info {};
    ASSERT_EQ(lstat((Dir / link).c_str(), &info), 0) << link;
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
  }
}

// Names every entry of the test directory, to see that no temporary is left.
std::string Listing(const std::string& directory) {
  std::string names;
  if (auto* d = opendir(directory.c_str())) {
    while (auto* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names += std::string(e->d_name) + " ";
    closedir(d);
  }
  return names;
}
std::string Listing(const TempDir& dir) {
  return Listing(dir.Path());
}

// Saves path while files may grow to 100 bytes only, so that the write
// stops part-way; -1 when the limit cannot be set.
int SaveWithSmallFileLimit(const std::string& path) {
  struct rlimit saved {};
  if (getrlimit(RLIMIT_FSIZE, &saved) != 0) return -1;
  struct rlimit small = saved;
  small.rlim_cur = 100;
  auto previous = signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &small) != 0) return -1;
  const int result = SaveCloneFile(Image, path, "1542", "0001");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  return result;
}

TEST_F(CloneFileTest, ASaveFailingPartWayLeavesTheOldFileAndNoPartialFile) {
  Dir.WriteFile("KEEP.RPF", "the old contents");
  EXPECT_EQ(SaveWithSmallFileLimit(Dir / "KEEP.RPF"), 57);
  EXPECT_EQ(ReadWholeFile(Dir / "KEEP.RPF"), "the old contents");
  EXPECT_EQ(Listing(Dir), "KEEP.RPF ");
}

// A directory this process cannot create files in: a read-only one of our
// own, or for the superuser (who may write anywhere) the sysfs root.
std::string UnwritableDirectory(const TempDir& dir) {
  if (geteuid() != 0) {
    dir.MakeDirectory("RO");
    chmod((dir / "RO").c_str(), 0555);
    return dir / "RO";
  }
  struct stat info {};
  return stat("/sys/kernel", &info) == 0 ? "/sys" : "";
}

TEST_F(CloneFileTest, SaveIntoAReadOnlyDirectoryIsDeniedAndLeavesNoFile) {
  const std::string ro = UnwritableDirectory(Dir);
  if (ro.empty()) GTEST_SKIP() << "no directory that refuses new files";
  EXPECT_EQ(SaveCloneFile(Image, ro + "/NEW.RPF", "1542", "0001"), 70);
  EXPECT_FALSE(FileExists(ro + "/NEW.RPF"));
}

// Saves path as an ordinary user who owns dir and path.
int SaveAsOrdinaryUser(const TempDir& dir, const std::string& path) {
  if (!GiveToOrdinaryUser(dir.Path()) || !GiveToOrdinaryUser(path)) return -1;
  return AsOrdinaryUser([&] { return SaveCloneFile(Image, path, "1542", "0001"); });
}

TEST_F(CloneFileTest, SaveOverAReadOnlyFileIsDeniedAndKeepsIt) {
  Dir.WriteFile("RO.RPF", "the old contents");
  ASSERT_EQ(chmod((Dir / "RO.RPF").c_str(), 0444), 0);
  EXPECT_EQ(SaveAsOrdinaryUser(Dir, Dir / "RO.RPF"), 70);
  EXPECT_EQ(ReadWholeFile(Dir / "RO.RPF"), "the old contents");
  EXPECT_EQ(Listing(Dir), "RO.RPF ");
}

// A bound on the line stops the read at the first byte past it, however
// much of the line follows.
TEST_F(CloneFileTest, ReadingTextStopsAtALineLongerThanTheBound) {
  const struct {
    std::string Text;
    int Error;
    size_t Kept;
  } cases[] = {
      {std::string(100, 'x') + "\n" + std::string(100, 'y'), 0, 201},
      {std::string(100, 'x') + "\n" + std::string(101, 'y') + "\n", 78, 201},
      {std::string(4 << 20, 'z'), 78, 100},
  };
  for (const auto& c : cases) {
    Dir.WriteFile("T.TXT", c.Text);
    std::string text;
    EXPECT_EQ(ReadFileText(Dir / "T.TXT", text, FileNaming::Exact, 100), c.Error);
    EXPECT_EQ(text, c.Text.substr(0, c.Kept));
  }
  std::string whole;
  EXPECT_EQ(ReadFileText(Dir / "T.TXT", whole, FileNaming::Exact), 0);
  EXPECT_EQ(whole.size(), size_t{4} << 20);  // no bound without one
}

TEST_F(CloneFileTest, SaveErrors) {
  Dir.MakeDirectory("SUB");
  struct Case {
    std::string Path;
    int Error;
  } cases[] = {
      {Dir / "NODIR/X.RPF", 76},
      {Dir / "SUB", 75},
      {"/dev/full", 61},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveCloneFile(Image, c.Path, "1542", "0001"), c.Error) << c.Path;
    EXPECT_EQ(Errors.LastError, c.Error) << c.Path;
  }
  EXPECT_EQ(Listing(Dir), "SUB ");
}

// Lines are read from plain files only: a pipe or a device could keep the
// loader waiting for ever, or feed it without end.
TEST_F(CloneFileTest, LoadRefusesAnythingButAPlainFileAtOnce) {
  ASSERT_EQ(mkfifo((Dir / "PIPE.RPF").c_str(), 0600), 0);
  FillPattern();
  const std::string before = Image.RadioImage;
  for (const std::string& path :
       {Dir / "PIPE.RPF", std::string("/dev/zero"), std::string("/dev/null")}) {
    EXPECT_EQ(LoadCloneFile(Image, path, "1542", "0001", FileNaming::AsTyped, nullptr,
                            [&] { ADD_FAILURE() << "begun: " << path; }),
              75)
        << path;
    EXPECT_EQ(Image.RadioImage, before) << path;
  }
}

TEST_F(CloneFileTest, SaveToAPipeWithNobodyAtTheOtherEndDoesNotHang) {
  ASSERT_EQ(mkfifo((Dir / "PIPE.RPF").c_str(), 0600), 0);
  EXPECT_EQ(SaveCloneFile(Image, Dir / "PIPE.RPF", "1542", "0001"), 68) << "nobody reads";
}

TEST_F(CloneFileTest, SaveToADeviceWritesItDirectly) {
  EXPECT_EQ(SaveCloneFile(Image, "/dev/null", "1542", "0001"), 0);
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}
struct FileIdentity {
  ino_t Inode = 0;
  uid_t Owner = 0;
  gid_t Group = 0;
  mode_t Mode = 0;
  nlink_t Links = 0;
};

FileIdentity Identity(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return {info.st_ino, info.st_uid, info.st_gid, info.st_mode & 07777, info.st_nlink};
}

// Where a rename cannot replace the file, or would lose something of it,
// the file is rewritten in place: same inode, owner, group, mode and links.
TEST_F(CloneFileTest, SaveRewritesInPlaceWhereAReplaceWouldFailOrLoseSomething) {
  struct Case {
    const char* What;
    bool NeedsSuperuser;                // to make a fixture owned by another user
    std::function<std::string()> Make;  // the fixture; gives the file to save
  } cases[] = {
      {"a writable file in a directory the user cannot write", false,
       [&] {
         Dir.MakeDirectory("ro");
         Dir.WriteFile("ro/F.RPF", "old");
         GiveToOrdinaryUser(Dir / "ro");
         GiveToOrdinaryUser(Dir / "ro/F.RPF");
         chmod((Dir / "ro").c_str(), 0555);
         return Dir / "ro/F.RPF";
       }},
      {"a file with another hard link", false,
       [&] {
         Dir.WriteFile("F.RPF", "old");
         GiveToOrdinaryUser(Dir / "F.RPF");
         link((Dir / "F.RPF").c_str(), (Dir / "OTHER.RPF").c_str());
         return Dir / "F.RPF";
       }},
      {"another user's writable file (the owner cannot be kept)", true,
       [&] {
         Dir.MakeDirectory("shared");
         GiveToOrdinaryUser(Dir / "shared");
         Dir.WriteFile("shared/F.RPF", "old");
         chmod((Dir / "shared/F.RPF").c_str(), 0666);
         return Dir / "shared/F.RPF";
       }},
      {"another user's writable file in a sticky directory", true,
       [&] {
         Dir.MakeDirectory("sticky");
         chmod((Dir / "sticky").c_str(), 01777);
         Dir.WriteFile("sticky/F.RPF", "old");
         chmod((Dir / "sticky/F.RPF").c_str(), 0666);
         return Dir / "sticky/F.RPF";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.NeedsSuperuser && !RunningAsSuperuser()) {
      std::printf("skipped: %s needs the superuser to make the fixture\n", c.What);
      continue;
    }
    const std::string path = c.Make();
    GiveToOrdinaryUser(Dir.Path());
    const FileIdentity before = Identity(path);
    EXPECT_EQ(AsOrdinaryUser([&] { return SaveCloneFile(Image, path, "1542", "0001"); }), 0);
    const FileIdentity after = Identity(path);
    EXPECT_EQ(ReadWholeFile(path).size(), 1290u);
    EXPECT_EQ(after.Inode, before.Inode);
    EXPECT_EQ(after.Owner, before.Owner);
    EXPECT_EQ(after.Group, before.Group);
    EXPECT_EQ(after.Mode, before.Mode);
    EXPECT_EQ(after.Links, before.Links);
    const std::string directory = path.substr(0, path.find_last_of('/'));
    chmod(directory.c_str(), 0777);
    EXPECT_EQ(Listing(directory).find(".rz5270"), std::string::npos) << Listing(directory);
  }
  EXPECT_EQ(ReadWholeFile(Dir / "OTHER.RPF").size(), 1290u) << "the other link sees the save";
}

// The space is reserved before a byte of the old contents is touched: a
// save that cannot grow the file leaves it whole.
TEST_F(CloneFileTest, ARewriteInPlaceThatCannotGrowTheFileLeavesItWhole) {
  Dir.WriteFile("F.RPF", "the old contents");
  ASSERT_EQ(link((Dir / "F.RPF").c_str(), (Dir / "OTHER.RPF").c_str()), 0);
  EXPECT_EQ(SaveWithSmallFileLimit(Dir / "F.RPF"), 57);
  EXPECT_EQ(ReadWholeFile(Dir / "F.RPF"), "the old contents");
}

// The superuser saving another user's file gives it no new owner.
TEST_F(CloneFileTest, ASafeReplaceKeepsOwnerGroupAndMode) {
  if (!RunningAsSuperuser()) GTEST_SKIP() << "only the superuser can save another user's file";
  Dir.WriteFile("F.RPF", "old");
  ASSERT_EQ(chown((Dir / "F.RPF").c_str(), Nobody, Nobody), 0);
  ASSERT_EQ(chmod((Dir / "F.RPF").c_str(), 0604), 0);
  ASSERT_EQ(SaveCloneFile(Image, Dir / "F.RPF", "1542", "0001"), 0);
  const FileIdentity after = Identity(Dir / "F.RPF");
  EXPECT_EQ(ReadWholeFile(Dir / "F.RPF").size(), 1290u);
  EXPECT_EQ(after.Owner, Nobody);
  EXPECT_EQ(after.Group, Nobody);
  EXPECT_EQ(after.Mode, 0604u);
  EXPECT_EQ(Listing(Dir), "F.RPF ");
}

TEST_F(CloneFileTest, ALoopOfLinksIsNoFileAndStaysAsItIs) {
  ASSERT_EQ(symlink("B.RPF", (Dir / "A.RPF").c_str()), 0);
  ASSERT_EQ(symlink("A.RPF", (Dir / "B.RPF").c_str()), 0);
  EXPECT_EQ(SaveCloneFile(Image, Dir / "A.RPF", "1542", "0001"), 75);
  for (const char* link : {"A.RPF", "B.RPF"}) {
    struct stat info {};
    ASSERT_EQ(lstat((Dir / link).c_str(), &info), 0) << link;
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
  }
  EXPECT_EQ(Listing(Dir), "A.RPF B.RPF ") << Listing(Dir);
}

// A program ended by a signal while it saves leaves no temporary file: the
// handler removes what was published. Each round ends a child that saves
// over and over at some point of its work.
TEST_F(CloneFileTest, ASignalDuringASaveLeavesNoTemporaryFile) {
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGTERM, [](int) {
        UndoPublished();
        _exit(0);
      });
      for (;;) SaveCloneFile(Image, Dir / "F.RPF", "1542", "0001");
    }
    while (!FileExists(Dir / "F.RPF")) usleep(100);
    usleep(static_cast<useconds_t>(200 + 150 * round));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(Listing(Dir), "F.RPF ") << "round " << round;
    unlink((Dir / "F.RPF").c_str());
  }
}
}  // namespace

namespace {
// What a load tells about the blocks a file held and the line that broke it.
TEST_F(CloneFileTest, TheReportTellsTheBlocksHeldAndTheFaultyLine) {
  const struct {
    const char* Name;
    std::string Text;
    int Error, Blocks, FaultyLine;
  } cases[] = {
      {"empty", "", 0, 0, 0},
      {"header only", CloneText(0, 1), 0, 0, 0},
      {"ten blocks", CloneText(10, 1), 0, 10, 0},
      {"every block", CloneText(32, 1), 0, 32, 0},
      {"bad fifth block", CloneText(4, 1) + "0040FF\r\n", 78, 4, 6},
      {"bad header", "15420002\r\n", 78, 0, 1},
      {"a 33rd line", CloneText(32, 1) + "\r\n", 78, 32, 34},
  };
  for (const auto& c : cases) {
    Dir.WriteFile("T.RPF", c.Text);
    CloneFileReport report{99, 99};
    EXPECT_EQ(LoadCloneFile(Image, Dir / "T.RPF", "1542", "0001", FileNaming::Exact, &report),
              c.Error)
        << c.Name;
    EXPECT_EQ(report.BlocksRead, c.Blocks) << c.Name;
    EXPECT_EQ(report.FaultyLine, c.FaultyLine) << c.Name;
  }
}

// A save that keeps an existing file: another letter case is another file,
// the file of that name stays as it was, and no temporary file is left.
TEST_F(CloneFileTest, ASaveThatKeepsAFileNeverReplacesOne) {
  Dir.WriteFile("MINE.RPF", "mine");
  FillPattern();
  EXPECT_EQ(
      SaveCloneFile(Image, Dir / "mine.rpf", "1542", "0001", FileNaming::Exact, ExistingFile::Keep),
      0);
  EXPECT_EQ(ReadWholeFile(Dir / "MINE.RPF"), "mine");
  EXPECT_EQ(
      SaveCloneFile(Image, Dir / "MINE.RPF", "1542", "0001", FileNaming::Exact, ExistingFile::Keep),
      58);
  EXPECT_EQ(SaveFileText(Dir / "MINE.RPF", "text", FileNaming::Exact, ExistingFile::Keep), 58);
  EXPECT_EQ(ReadWholeFile(Dir / "MINE.RPF"), "mine");
  EXPECT_EQ(SaveCloneFile(Image, Dir / "MINE.RPF", "1542", "0001", FileNaming::Exact), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "MINE.RPF"), ReadWholeFile(Dir / "mine.rpf"));
  EXPECT_EQ(Listing(Dir), "MINE.RPF mine.rpf ");
}

// A file that appears while a keeping save writes is kept too: the final
// step refuses it. Each round races another thread's exclusive create with
// the save; exactly one of them makes the file, and it holds that one's
// bytes.
TEST_F(CloneFileTest, AFileThatAppearsDuringAKeepingSaveIsKept) {
  FillPattern();
  const std::string text = CloneFileText(Image, "1542", "0001");
  const std::string path = Dir / "F.RPF";
  for (int round = 0; round < 40; ++round) {
    bool created = false;
    std::thread other([&] {
      usleep(static_cast<useconds_t>(round * 10));
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd < 0) return;
      created = write(fd, "theirs", 6) == 6;
      close(fd);
    });
    const int error =
        SaveCloneFile(Image, path, "1542", "0001", FileNaming::Exact, ExistingFile::Keep);
    other.join();
    EXPECT_NE(error == 0, created) << "round " << round;
    EXPECT_EQ(ReadWholeFile(path), error == 0 ? text : "theirs") << "round " << round;
    EXPECT_EQ(Listing(Dir), "F.RPF ") << "round " << round;
    unlink(path.c_str());
  }
}
}  // namespace

namespace {
// Runs save in a child and ends it by SIGKILL the moment moment() holds
// (asked over and over while the child runs); false when the child ended
// first.
bool KillDuringSave(const std::function<void()>& save, const std::function<bool()>& moment) {
  const pid_t child = fork();
  if (child == 0) {
    save();
    _exit(0);
  }
  if (child < 0) return false;
  for (;;) {
    if (moment()) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return true;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) return false;
  }
}

// A rewrite in place cannot be atomic, but it never changes the file's
// length before the new text is in: a kill at any moment leaves the old
// text, the new text, or the new text followed by the rest of the old, and
// never a NUL byte. Each round kills a save over a file with a second hard
// link the moment the file's length changes.
TEST_F(CloneFileTest, ARewriteInPlaceKilledAtAnyMomentIsNeverPadded) {
  const std::string fresh(1290, 'n');
  for (const std::string& old : {std::string("old\r\n"), std::string(3000, 'o')}) {
    SCOPED_TRACE(old.size());
    const std::string path = Dir / "F.RPF", other = Dir / "OTHER.RPF";
    std::vector<std::string> torn;
    for (int round = 0; round < 200; ++round) {
      Dir.WriteFile("F.RPF", old);
      if (round == 0) {
        ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
      }
      const int fd = open(path.c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      KillDuringSave([&] { SaveFileText(path, fresh, FileNaming::Exact); },
                     [&] {
                       struct stat info {};
                       return fstat(fd, &info) == 0 && info.st_size != off_t(old.size());
                     });
      close(fd);
      const std::string left = ReadWholeFile(path);
      const bool whole = left == old || left == fresh ||
                         (old.size() > fresh.size() && left == fresh + old.substr(fresh.size()));
      if (!whole || left.find('\0') != std::string::npos) torn.push_back(left.substr(0, 8));
    }
    EXPECT_TRUE(torn.empty()) << torn.size() << " torn, the first begins "
                              << ::testing::PrintToString(torn[0]);
    unlink(other.c_str());
  }
}

// The temporary files a save leaves behind when it is killed: their names.
std::vector<std::string> Temporaries(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* d = opendir(directory.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name).rfind(".rz5270-", 0) == 0) names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// Ages a file (not following a link) by seconds.
void Age(const std::string& path, int seconds) {
  const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// A save that keeps an existing file names its file only once it is
// complete, so no kill leaves a temporary behind; a save that replaces one
// needs a temporary name for an instant, and a kill then leaves a complete
// file under it, which the next save into the folder removes once it is a
// minute old. Each round kills the save the moment a temporary name appears.
TEST_F(CloneFileTest, AKilledSaveLeavesNoTemporaryForLong) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, Dir.Path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  // True once a temporary name has been made in Dir since the last call.
  auto temporaryMade = [&] {
    alignas(inotify_event) char events[4096];
    bool made = false;
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        made = made || (event->len > 0 && std::string(event->name).rfind(".rz5270-", 0) == 0);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    return made;
  };
  const std::string text = "the new text\r\n";
  for (const ExistingFile existing : {ExistingFile::Keep, ExistingFile::Replace}) {
    const bool keep = existing == ExistingFile::Keep;
    SCOPED_TRACE(keep ? "keep" : "replace");
    int killed = 0, left = 0;
    for (int round = 0; round < 100; ++round) {
      const std::string path = Dir / ("F" + std::to_string(round) + ".RPF");
      if (!keep) Dir.WriteFile("F" + std::to_string(round) + ".RPF", "old");
      temporaryMade();
      if (KillDuringSave([&] { SaveFileText(path, text, FileNaming::Exact, existing); },
                         temporaryMade))
        ++killed;
      if (keep && !Temporaries(Dir.Path()).empty()) {
        ++left;
        for (const std::string& name : Temporaries(Dir.Path())) unlink((Dir / name).c_str());
      }
    }
    if (keep) {
      EXPECT_EQ(left, 0) << "rounds that left a temporary";
    } else {
      EXPECT_GT(killed, 0);
      for (const std::string& name : Temporaries(Dir.Path())) {
        EXPECT_EQ(ReadWholeFile(Dir / name), text) << "a temporary is named once complete";
        Age(Dir / name, 61);
      }
      EXPECT_EQ(SaveFileText(Dir / "LAST.RPF", text, FileNaming::Exact), 0);
      EXPECT_EQ(Temporaries(Dir.Path()), std::vector<std::string>{});
    }
  }
  close(watch);
}

// What the next save into a folder removes: files of the exact temporary
// form, of this user, older than a minute, in that folder; nothing else.
TEST_F(CloneFileTest, ASaveRemovesOnlyItsOwnOldStrayTemporaries) {
  struct Stray {
    const char* Name;
    int Age;       // seconds
    char Kind;     // f file, l symbolic link, d folder
    bool Nobodys;  // another user's (made only by the superuser)
    bool Removed;
  } strays[] = {
      {".rz5270-0123456789ab", 61, 'f', false, true},
      {".rz5270-0123456789ac", 30, 'f', false, false},   // a save may still write it
      {".rz5270-0123456789a", 61, 'f', false, false},    // a digit short
      {".rz5270-0123456789abc", 61, 'f', false, false},  // a digit more
      {".rz5270-0123456789AB", 61, 'f', false, false},   // not the program's digits
      {".rz5270-0123456789ag", 61, 'f', false, false},
      {"x.rz5270-0123456789ab", 61, 'f', false, false},
      {".rz5270-0123456789ad", 61, 'l', false, false},
      {".rz5270-0123456789ae", 61, 'd', false, false},
      {".rz5270-0123456789af", 61, 'f', true, false},
  };
  Dir.MakeDirectory("elsewhere");
  Dir.WriteFile("elsewhere/.rz5270-0123456789ab", "old");
  Age(Dir / "elsewhere/.rz5270-0123456789ab", 61);
  for (const Stray& stray : strays) {
    if (stray.Nobodys && !RunningAsSuperuser()) continue;
    const std::string path = Dir / stray.Name;
    if (stray.Kind == 'f') Dir.WriteFile(stray.Name, "stray");
    if (stray.Kind == 'l') {
      ASSERT_EQ(symlink("F.RPF", path.c_str()), 0);
    }
    if (stray.Kind == 'd') Dir.MakeDirectory(stray.Name);
    if (stray.Nobodys) {
      ASSERT_EQ(chown(path.c_str(), Nobody, Nobody), 0);
    }
    Age(path, stray.Age);
  }
  EXPECT_EQ(SaveFileText(Dir / "F.RPF", "text", FileNaming::Exact), 0);
  for (const Stray& stray : strays) {
    if (stray.Nobodys && !RunningAsSuperuser()) continue;
    struct stat info {};
    EXPECT_EQ(lstat((Dir / stray.Name).c_str(), &info) != 0, stray.Removed) << stray.Name;
  }
  EXPECT_TRUE(FileExists(Dir / "elsewhere/.rz5270-0123456789ab"));
}
}  // namespace
