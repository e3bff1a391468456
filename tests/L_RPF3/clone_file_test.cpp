/*
 * Checks how a 512-byte radio image is written to a clone file and read back, and what is left
 * behind when a load or save fails. The tests build file text with CloneText and DataLine, put it
 * in a temporary directory, and compare the returned code with the globals Program.LastError and
 * Image.RadioImage. Since those globals live on between calls, the table-driven load tests set
 * them afresh before a case. The save tests also look at the directory itself: permissions, links,
 * and names that a half-done save could leave.
 */
#include "L_RPF3/clone_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/temp_dir.h"

namespace {
// Model 1542 and revision 0001 run together without a blank; the tests pass the same two strings
// to load and save.
const std::string Header = "15420001";

// The data line of block k (0-based) with every byte = value.
std::string DataLine(int k, int value) {
  // Four address digits, the two length digits and the NUL need 7 bytes. Block 31 gives 31 * 16 =
  // 496 = 0x1F0, hence "01F010".
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%04X10", k * 16);
  std::string line = prefix;
  // Room for two digits and the NUL, so value must stay within 0 to 255; 0x100 would be cut to
  // "10".
  char byte[3];
  std::snprintf(byte, sizeof byte, "%02X", value);
  for (int i = 0; i < 16; ++i) line += byte;
  return line;
}

// A clone file with the header and the first count blocks filled with value.
std::string CloneText(int count, int value) {
  // A count of 0 gives the header line alone, and a count above 32 gives addresses beyond the
  // image. Lines end in CR LF because the loader refuses a bare LF.
  std::string text = Header + "\r\n";
  for (int k = 0; k < count; ++k) text += DataLine(k, value) + "\r\n";
  return text;
}

// Googletest builds a new fixture object for each test, so no test sees files that another one
// left in dir.
class CloneFileTest : public GridTest {
 protected:
  // Writes over the same T.RPF on each call, so that a table of cases can run within one test.
  int Load(const std::string& bytes) {
    dir.WriteFile("T.RPF", bytes);
    return LoadCloneFile(dir / "T.RPF", "1542", "0001");
  }
  // An image with a distinct byte at every address.
  void FillPattern() {
    std::string bytes;
    // As 7 is odd, no value recurs within 256 addresses, so a block stored at the wrong place
    // shows up. The image begins 03 0A 11.
    for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 7 + 3) & 0xFF);
    WriteImage(0, bytes);
  }
  std::string StatusText() { return ScreenText(25, 1, 60); }
  TempDir dir;
};

TEST_F(CloneFileTest, SaveWritesTheExactFormatAndLoadReadsItBack) {
  FillPattern();
  const std::string saved = Image.RadioImage;
  ASSERT_EQ(SaveCloneFile(dir / "OUT.RPF", "1542", "0001"), 0);
  EXPECT_NE(StatusText().find("Saving ..."), std::string::npos);
  std::string text = ReadWholeFile(dir / "OUT.RPF");
  // The header takes 8 + 2 characters; a data line takes 6 + 32 + 2 = 40, so the file has 10 + 32
  // * 40 = 1290.
  ASSERT_EQ(text.size(), 10u + 32u * 40u);
  EXPECT_EQ(text.substr(0, 10), "15420001\r\n");
  EXPECT_EQ(text.substr(10, 6), "000010");
  EXPECT_EQ(text.substr(10 + 31 * 40, 6), "01F010");
  // Skips the header and the six prefix characters to reach the data; the A in 0A is what shows
  // the letter case.
  EXPECT_EQ(text.substr(10 + 6, 6), "030A11");  // upper-case digits
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  // Without the reset, the comparison below could succeed on the bytes still there from before the
  // save.
  ResetImageState();
  ASSERT_EQ(LoadCloneFile(dir / "OUT.RPF", "1542", "0001"), 0);
  EXPECT_EQ(Image.RadioImage, saved);
  EXPECT_NE(StatusText().find("Loading ..."), std::string::npos);
  EXPECT_EQ(Program.LastError, 0);
}

TEST_F(CloneFileTest, ShortFilesLoadAndKeepTheRest) {
  // Two blanks, address 0000, length 10, 32 digits and three blanks: a load has to drop blanks at
  // both ends and take lower-case digits.
  const std::string lowerCaseLine =
      "  00001"
      "0" +
      std::string(32, 'a') + "   ";
  // The first blocksLoaded blocks must hold value and the others their old bytes. The text with a
  // NUL is given its length, 4 + 1 + 4 + 2 = 11, since it would otherwise end at the NUL; its
  // literal is split so that the digits after \0 are not read as part of the octal escape.
  struct Case {
    const char* what;
    std::string bytes;
    int blocksLoaded;
    char value;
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
  };
  for (const auto& c : cases) {
    ResetImageState();
    FillPattern();
    const std::string before = Image.RadioImage;
    EXPECT_EQ(Load(c.bytes), 0) << c.what;
    for (int k = 0; k < 32; ++k) {
      // With ten data lines, blocks 0 to 9 must be all 0x55, while block 10 still starts with (160
      // * 7 + 3) & 0xFF = 0x63 from the pattern.
      std::string expected =
          k < c.blocksLoaded ? std::string(16, c.value) : before.substr(k * 16, 16);
      EXPECT_EQ(Image.RadioImage.substr(k * 16, 16), expected) << c.what << " block " << k;
    }
  }
}

TEST_F(CloneFileTest, BadFilesGive78AndLeaveTheImageAsItWas) {
  // Ten good blocks stand before the bad line in several cases, so a loader that stored blocks as
  // it read them would leave 0x55 in the image and fail the test.
  const std::string ten = CloneText(10, 0x55);
  // Most texts break one rule at a time. "00A00F" with 30 digits agrees with itself, 15 bytes
  // announced and 15 given, so it is the length other than 16 that gets it refused. After block 32
  // even an empty line is an error.
  struct Case {
    const char* what;
    std::string bytes;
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
    ResetImageState();
    FillPattern();
    const std::string before = Image.RadioImage;
    EXPECT_EQ(Load(c.bytes), 78) << c.what;
    EXPECT_EQ(Program.LastError, 78) << c.what;
    EXPECT_EQ(Image.RadioImage, before) << c.what;
  }
}

TEST_F(CloneFileTest, AMegabyteLineIsRefusedWithoutHangingOrCrashing) {
  FillPattern();
  const std::string before = Image.RadioImage;
  // 4 << 20 is 4194304 characters without a line end, where a data line has 38.
  EXPECT_EQ(Load(Header + "\r\n" + std::string(4 << 20, '0')), 78);
  // NULs only: one empty line, which is no header
  EXPECT_EQ(Load(std::string(1 << 20, '\0')), 78);
  // This device gives neither a line end nor an end of file. As NULs are dropped, a limit on the
  // characters kept would never be reached; the load has to bound what it reads.
  EXPECT_EQ(LoadCloneFile("/dev/zero", "1542", "0001"), 78) << "NULs without end";
  EXPECT_EQ(Image.RadioImage, before);
}

TEST_F(CloneFileTest, OpenFailuresLeaveTheImageAndShowNothing) {
  FillPattern();
  const std::string before = Image.RadioImage;
  dir.MakeDirectory("SUB");
  struct Case {
    std::string path;
    // 53 stands for a missing file, 76 for a missing directory on the way to it, and 75 for a path
    // that is itself a directory.
    int error;
  } cases[] = {
      {dir / "MISSING.RPF", 53},
      {dir / "NODIR/MISSING.RPF", 76},
      {dir / "SUB", 75},
  };
  for (const auto& c : cases) {
    // Cleared so that the code checked below must have been set by this load.
    Program.LastError = 0;
    EXPECT_EQ(LoadCloneFile(c.path, "1542", "0001"), c.error) << c.path;
    EXPECT_EQ(Program.LastError, c.error) << c.path;
    EXPECT_EQ(Image.RadioImage, before);
    // The message may appear only once the file is open, so a failed open must leave the status
    // line without it.
    EXPECT_EQ(StatusText().find("Loading"), std::string::npos) << c.path;
  }
}

TEST_F(CloneFileTest, LoadFindsTheFileInAnyCase) {
  dir.MakeDirectory("data");
  dir.WriteFile("data/myfile.rpf", CloneText(1, 0x66));
  // Both the directory and the file name differ in case from what is on disk, so each part of the
  // path has to be matched.
  EXPECT_EQ(LoadCloneFile(dir / "DATA/MYFILE.RPF", "1542", "0001"), 0);
  EXPECT_EQ(Image.RadioImage[0], '\x66');
  // Backslashes must work as separators too, together with yet another mix of cases.
  EXPECT_EQ(LoadCloneFile(dir.Path() + "\\DATA\\MyFile.rpf", "1542", "0001"), 0);
}

TEST_F(CloneFileTest, SaveReplacesTheFileOfAnyCaseAndKeepsItsPermissions) {
  dir.WriteFile("myfile.rpf", "old");
  // 0640 differs from the 0644 a new file gets under the common umask of 022, so permissions that
  // were not carried over would show.
  ASSERT_EQ(chmod((dir / "myfile.rpf").c_str(), 0640), 0);
  ASSERT_EQ(SaveCloneFile(dir / "MYFILE.RPF", "1542", "0001"), 0);
  // A second file differing only in case would make later loads by that name ambiguous.
  EXPECT_FALSE(FileExists(dir / "MYFILE.RPF"));
  EXPECT_EQ(ReadWholeFile(dir / "myfile.rpf").size(), 1290u);
  struct stat info {};
  ASSERT_EQ(stat((dir / "myfile.rpf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(CloneFileTest, SaveThroughALinkReplacesTheFileItNames) {
  dir.WriteFile("REAL.RPF", "old");
  // The relative target counts from the link's own directory, not from the directory the test runs
  // in.
  ASSERT_EQ(symlink("REAL.RPF", (dir / "LINK.RPF").c_str()), 0);
  ASSERT_EQ(SaveCloneFile(dir / "LINK.RPF", "1542", "0001"), 0);
  struct stat info {};
  // lstat describes the link itself, where stat would follow it; a save that renamed a new file
  // over the link would show a regular file here.
  ASSERT_EQ(lstat((dir / "LINK.RPF").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadWholeFile(dir / "REAL.RPF").size(), 1290u);
}

// A link whose file is not there yet: the save creates that file and the
// link stays; where its directory is missing too, that is the error.
TEST_F(CloneFileTest, SaveThroughALinkToAMissingFileCreatesTheFileItNames) {
  dir.MakeDirectory("SUB");
  ASSERT_EQ(symlink("SUB/NEW.RPF", (dir / "LINK.RPF").c_str()), 0);
  // The directory the link points into does not exist, so the save cannot create the file and must
  // give the same 76 as for a direct path.
  ASSERT_EQ(symlink("NODIR/X.RPF", (dir / "NOWHERE.RPF").c_str()), 0);
  EXPECT_EQ(SaveCloneFile(dir / "LINK.RPF", "1542", "0001"), 0);
  EXPECT_EQ(ReadWholeFile(dir / "SUB/NEW.RPF").size(), 1290u);
  EXPECT_EQ(SaveCloneFile(dir / "NOWHERE.RPF", "1542", "0001"), 76);
  for (const char* link : {"LINK.RPF", "NOWHERE.RPF"}) {
    struct stat info {};
    ASSERT_EQ(lstat((dir / link).c_str(), &info), 0) << link;
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
  }
}

// Names every entry of the test directory, to see that no temporary is left.
std::string Listing(const TempDir& dir) {
  // Each name is followed by a blank, in the order readdir gives them, which is not sorted; the
  // callers therefore expect a single entry. A directory that does not open gives an empty string.
  std::string names;
  if (auto* d = opendir(dir.Path().c_str())) {
    while (auto* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names += std::string(e->d_name) + " ";
    closedir(d);
  }
  return names;
}

TEST_F(CloneFileTest, ASaveFailingPartWayLeavesTheOldFileAndNoPartialFile) {
  dir.WriteFile("KEEP.RPF", "the old contents");
  // Files may grow to 100 bytes only: the write stops part-way.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // Lowers the soft limit only: an ordinary process could not raise a lowered hard limit again.
  // The full file needs 1290 bytes, so 100 stop it early.
  small.rlim_cur = 100;
  // Passing the limit raises SIGXFSZ, which by default ends the process; once ignored, the write
  // fails with an error instead.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = SaveCloneFile(dir / "KEEP.RPF", "1542", "0001");
  // The limit holds for the whole process, so it is put back before any check can write output or
  // leave the test.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result, 57);
  EXPECT_EQ(ReadWholeFile(dir / "KEEP.RPF"), "the old contents");
  EXPECT_EQ(Listing(dir), "KEEP.RPF ");
}

// A directory this process cannot create files in: a read-only one of our
// own, or for the superuser (who may write anywhere) the sysfs root.
std::string UnwritableDirectory(const TempDir& dir) {
  // Permission bits do not hold back the superuser, so a directory of mode 0555 serves only for
  // other users.
  if (geteuid() != 0) {
    dir.MakeDirectory("RO");
    chmod((dir / "RO").c_str(), 0555);
    return dir / "RO";
  }
  struct stat info {};
  // /sys/kernel shows that sysfs is mounted; without it the empty result makes the caller skip its
  // test.
  return stat("/sys/kernel", &info) == 0 ? "/sys" : "";
}

TEST_F(CloneFileTest, SaveIntoAReadOnlyDirectoryIsDeniedAndLeavesNoFile) {
  const std::string ro = UnwritableDirectory(dir);
  if (ro.empty()) GTEST_SKIP() << "no directory that refuses new files";
  EXPECT_EQ(SaveCloneFile(ro + "/NEW.RPF", "1542", "0001"), 70);
  EXPECT_FALSE(FileExists(ro + "/NEW.RPF"));
}

// Saves as an ordinary user: the superuser may write any file, so when the
// tests run as it, the save runs in a child that has given that up and
// owns dir.
int SaveAsOrdinaryUser(const TempDir& dir, const std::string& path) {
  // An ordinary user needs no child, so the save runs right here.
  if (geteuid() != 0) return SaveCloneFile(path, "1542", "0001");
  const uid_t nobody = 65534;
  // The child must own both the directory and the file, so that the file's mode is the one thing
  // left that can refuse the save.
  if (chown(dir.Path().c_str(), nobody, nobody) != 0 || chown(path.c_str(), nobody, nobody) != 0)
    return -1;
  pid_t child = fork();
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it.
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(255);
    // _exit keeps the child from running the parent's exit handlers and flushing its copied output
    // buffers. An exit status carries 8 bits, enough for the 70 expected; the child's
    // Program.LastError does not reach the parent.
    _exit(SaveCloneFile(path, "1542", "0001"));
  }
  int status = 0;
  // A failed fork or a child killed by a signal gives -1, which cannot be taken for the expected
  // code.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(CloneFileTest, SaveOverAReadOnlyFileIsDeniedAndKeepsIt) {
  dir.WriteFile("RO.RPF", "the old contents");
  ASSERT_EQ(chmod((dir / "RO.RPF").c_str(), 0444), 0);
  // Renaming over a file needs write permission on the directory alone, so the save has to respect
  // the mode of the old file itself.
  EXPECT_EQ(SaveAsOrdinaryUser(dir, dir / "RO.RPF"), 70);
  EXPECT_EQ(ReadWholeFile(dir / "RO.RPF"), "the old contents");
  EXPECT_EQ(Listing(dir), "RO.RPF ");
}

TEST_F(CloneFileTest, SaveErrors) {
  dir.MakeDirectory("SUB");
  // /dev/full accepts the open and fails each write with "no space left", which must come back as
  // 61.
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {dir / "NODIR/X.RPF", 76},
      {dir / "SUB", 75},
      {"/dev/full", 61},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveCloneFile(c.path, "1542", "0001"), c.error) << c.path;
    EXPECT_EQ(Program.LastError, c.error) << c.path;
  }
  EXPECT_EQ(Listing(dir), "SUB ");
}

TEST_F(CloneFileTest, APipeWithNobodyAtTheOtherEndDoesNotHang) {
  // A plain open of a pipe waits for the other end. Opened without blocking, reading meets an
  // immediate end of file, which loads like an empty file, and writing is refused, here with 68.
  ASSERT_EQ(mkfifo((dir / "PIPE.RPF").c_str(), 0600), 0);
  FillPattern();
  const std::string before = Image.RadioImage;
  EXPECT_EQ(LoadCloneFile(dir / "PIPE.RPF", "1542", "0001"), 0) << "nothing to read";
  EXPECT_EQ(Image.RadioImage, before);
  EXPECT_EQ(SaveCloneFile(dir / "PIPE.RPF", "1542", "0001"), 68) << "nobody reads";
}

TEST_F(CloneFileTest, SaveToADeviceWritesItDirectly) {
  EXPECT_EQ(SaveCloneFile("/dev/null", "1542", "0001"), 0);
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  // Had the save put a new file in place of the device, this would no longer be a character
  // device.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}
}  // namespace

namespace {
// What a load tells about the blocks a file held and the line that broke it.
TEST_F(CloneFileTest, TheReportTellsTheBlocksHeldAndTheBadLine) {
  struct Case {
    const char* name;
    std::string text;
    int error;
    size_t blocks, badLine;
  } cases[] = {
      {"empty", "", 0, 0, 0},
      {"header only", CloneText(0, 1), 0, 0, 0},
      {"ten blocks", CloneText(10, 1), 0, 10, 0},
      {"every block", CloneText(32, 1), 0, 32, 0},
      {"bad fifth block", CloneText(4, 1) + "0040FF\r\n", 78, 4, 6},
      {"bad header", "15420002\r\n", 78, 0, 1},
      {"a 33rd line", CloneText(32, 1) + "\r\n", 78, 32, 34},
  };
  for (const Case& c : cases) {
    dir.WriteFile("T.RPF", c.text);
    CloneFileReport report;
    // 99 is expected nowhere, so the load must set both fields, even when the result is 0.
    report.Blocks = report.BadLine = 99;
    EXPECT_EQ(LoadCloneFileExactly(dir / "T.RPF", "1542", "0001", &report), c.error) << c.name;
    EXPECT_EQ(report.Blocks, c.blocks) << c.name;
    EXPECT_EQ(report.BadLine, c.badLine) << c.name;
  }
}

// Names taken exactly: another letter case is another file, and a file
// there is kept unless replacing is asked for.
TEST_F(CloneFileTest, ExactNamesNeverLandOnAnotherFile) {
  dir.WriteFile("MINE.RPF", "mine");
  EXPECT_EQ(LoadCloneFileExactly(dir / "mine.rpf", "1542", "0001"), 53);
  FillPattern();
  // The last argument says whether an existing file may be replaced. MINE.RPF does not count as
  // one here, so a second file appears beside it.
  EXPECT_EQ(SaveCloneFileExactly(dir / "mine.rpf", "1542", "0001", false), 0);
  EXPECT_EQ(ReadWholeFile(dir / "MINE.RPF"), "mine");
  EXPECT_EQ(SaveCloneFileExactly(dir / "MINE.RPF", "1542", "0001", false), 58);
  EXPECT_EQ(ReadWholeFile(dir / "MINE.RPF"), "mine");
  EXPECT_EQ(SaveCloneFileExactly(dir / "MINE.RPF", "1542", "0001", true), 0);
  // Both saves took the same unchanged image, so equal contents prove that the old text is gone.
  EXPECT_EQ(ReadWholeFile(dir / "MINE.RPF"), ReadWholeFile(dir / "mine.rpf"));
  DIR* folder = opendir(dir.Path().c_str());
  int leftovers = 0;
  // Counts names that start with ".r"; the entries "." and ".." do not match, as their second
  // character differs.
  while (const dirent* entry = readdir(folder))
    leftovers += entry->d_name[0] == '.' && entry->d_name[1] == 'r';
  closedir(folder);
  EXPECT_EQ(leftovers, 0) << "no temporary file stays";
}
}  // namespace
