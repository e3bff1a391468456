// SPDX-License-Identifier: GPL-3.0-or-later
// The built rz5270-cli as a user runs it: help, version, usage errors, and
// the ports and archive commands against fake system and archive folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "core/clone_file.h"
#include "core/radio_image.h"
#include "radio/cell_entry.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "tests/cli/fake_system.h"
#include "tests/support/cli_process.h"
#include "tests/support/test_image.h"
#include "tui/screen.h"

namespace {
// Runs the built program as a separate process and checks its exit status and what it writes to
// each of its two streams. RunCliProgram takes the arguments and the environment, and through the
// environment the ports and archive commands are pointed at folders made for the test. Where a
// command handles clone files, the test builds the image in its own process with the program's
// library code and saves it or compares it with the result. Those tests share the global Image, so
// each one starts it afresh from StandardImage.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
}  // namespace

TEST(CliProgramTest, HelpAndVersionGoToStandardOutput) {
  const CliOutcome help = RunCliProgram({"--help"}, {});
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(Contains(help.Out, "usage: rz5270-cli COMMAND")) << help.Out;
  EXPECT_TRUE(Contains(help.Out, "  ports ")) << help.Out;
  EXPECT_TRUE(Contains(help.Out, "  archive ")) << help.Out;
  EXPECT_TRUE(Contains(help.Out, "  import ")) << help.Out;
  EXPECT_TRUE(Contains(help.Out, "  check ")) << help.Out;
  // Help that was asked for is output, not an error, so nothing may go to standard error.
  EXPECT_EQ(help.Err, "");
  for (const char* command :
       {"read", "write", "check", "show", "diff", "export", "import", "ports", "archive"}) {
    // Help is given before the arguments are checked: read and write get no file here and still
    // end with 0.
    for (const char* option : {"-h", "--help"}) {
      const CliOutcome run = RunCliProgram({command, option}, {});
      EXPECT_EQ(run.Status, 0) << command;
      EXPECT_TRUE(Contains(run.Out, std::string("usage: rz5270-cli ") + command)) << run.Out;
    }
  }
  const CliOutcome version = RunCliProgram({"--version"}, {});
  EXPECT_EQ(version.Status, 0);
  // Eleven characters cover the name and the space after it, which leaves the version number
  // itself free to change.
  EXPECT_EQ(version.Out.substr(0, 11), "rz5270-cli ");
}

TEST(CliProgramTest, UsageErrorsGoToStandardErrorWithStatus2) {
  // Each message is compared as a prefix, so the rest of the usage text may change. An unknown
  // command gets the general usage, and a known one gets its own. The cases with missing.RPF show
  // that arguments are checked before files are opened: the complaint is about PORT, with status
  // 2, and not about the file.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "rz5270-cli: no command given\nusage: rz5270-cli COMMAND"},
      {{"reed"}, "rz5270-cli: unknown command reed\nusage: rz5270-cli COMMAND"},
      {{"--verbose"}, "rz5270-cli: unknown option --verbose\nusage: rz5270-cli COMMAND"},
      {{"ports", "--all"}, "rz5270-cli: unknown option --all\nusage: rz5270-cli ports [--paths]"},
      {{"archive", "x"},
       "rz5270-cli: archive: too many arguments, from x\nusage: rz5270-cli archive"},
      {{"read", "-p", "", "boat.RPF"},
       "rz5270-cli: read: PORT is empty (PORT is 1, 2 or a device path)\nusage: rz5270-cli read"},
      {{"write", "--port=", "missing.RPF"},
       "rz5270-cli: write: PORT is empty (PORT is 1, 2 or a device path)\nusage: rz5270-cli "
       "write"},
      {{"diff", "-p", "", "radio", "missing.RPF"},
       "rz5270-cli: diff: PORT is empty (PORT is 1, 2 or a device path)\nusage: rz5270-cli diff"},
      {{"check", "-p", "", "radio"},
       "rz5270-cli: check: PORT is empty (PORT is 1, 2 or a device path)\nusage: rz5270-cli "
       "check"},
      {{"diff", "boat.RPF"},
       "rz5270-cli: diff: needs two images to compare, A B: each a clone file or radio for the "
       "radio on -p\nusage: rz5270-cli diff [-p PORT] [-q] A B\n"},
      {{"diff"}, "rz5270-cli: diff: needs two images to compare, A B: each a clone file or radio"},
      {{"show", "--sheet", "dsc", "boat.RPF"},
       "rz5270-cli: show: no sheet is named dsc (common, memory, int, usa, int-prv, usa-prv, "
       "free, wx, expert, or a sheet's title)\nusage: rz5270-cli show"},
  };
  for (const auto& [args, message] : cases) {
    const CliOutcome run = RunCliProgram(args, {});
    EXPECT_EQ(run.Status, 2) << message;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.substr(0, message.size()), message);
  }
}

TEST(CliProgramTest, PortsListsTheFakeSystem) {
  FakeSystem system;
  // The process has ttyUSB0 open, which is what the busy line with pid 4242 is expected to report.
  system.Process(4242, "minicom", "/dev/ttyUSB0");
  // With read and write for everyone, the access line says yes whichever user runs the test.
  system.Mode("ttyACM0", 0666);
  // Port 1 is named through its by-id link and must still be matched to /dev/ttyUSB0. An empty
  // RZ5270_COM2 counts as not set, so port 2 falls back to /dev/ttyS1, which the fake system does
  // not have.
  const CliOutcome run = RunCliProgram(
      {"ports"}, {{"RZ5270_SYSROOT", system.Root()},
                  {"RZ5270_COM1", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0"},
                  {"RZ5270_COM2", ""}});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Contains(run.Out,
                       "/dev/ttyUSB0  (port 1)\n"
                       "  by-id   /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0\n"
                       "  usb     0403:6001 FT232R USB UART\n"
                       "  driver  ftdi_sio\n"))
      << run.Out;
  EXPECT_TRUE(Contains(run.Out, "  busy    pid 4242 (minicom) has it open\n")) << run.Out;
  EXPECT_TRUE(
      Contains(run.Out, "/dev/ttyACM0\n  usb     2341:0043\n  driver  cdc_acm\n  access  yes"))
      << run.Out;
  EXPECT_TRUE(Contains(run.Out,
                       "port 1 is /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0 "
                       "(RZ5270_COM1)\n"))
      << run.Out;
  EXPECT_TRUE(Contains(run.Out,
                       "port 2 is /dev/ttyS1 (the default; set RZ5270_COM2): not a serial port "
                       "listed here\n"))
      << run.Out;
  const CliOutcome paths = RunCliProgram({"ports", "--paths"}, {{"RZ5270_SYSROOT", system.Root()}});
  // The numbers are sorted by value: ttyUSB2 comes before ttyUSB10, where a plain text sort would
  // put it after.
  EXPECT_EQ(paths.Out, "/dev/ttyACM0\n/dev/ttyS0\n/dev/ttyUSB0\n/dev/ttyUSB2\n/dev/ttyUSB10\n");
}

// The lock folders are writable by everyone, and what a process is named
// is its own: a FIFO there blocks an open for ever, a link to /dev/zero
// never ends. Neither holds ports up nor exhausts it.
TEST(CliProgramTest, PortsReadsOnlyRegularFilesAndLittleOfThem) {
  // A file that cannot be used costs only its own detail: the lock is told without a pid, the
  // process without its name and the adapter without its product, while the rest of the listing
  // stays.
  struct Case {
    const char* File;
    const char* Told;  // what ports says in its place
  } cases[] = {
      {"run/lock/LCK..ttyUSB0", "  busy    lock file /run/lock/LCK..ttyUSB0\n"},
      {"proc/4242/comm", "  busy    pid 4242 has it open\n"},
      {"proc/locks", "\nport 2 is "},  // the listing goes on to its end
      {"sys/devices/pci0000:00/usb1/1-1/product", "  usb     0403:6001\n"},
  };
  for (const Case& c : cases) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(c.File) + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
      // A new system for each round, since the round replaces one of its files.
      FakeSystem system;
      // The process sits on ttyUSB2 so that its busy line does not mix with the lock file's on
      // ttyUSB0.
      system.Process(4242, "minicom", "/dev/ttyUSB2");
      const std::string file = system.Root() + "/" + c.File;
      // Both mkfifo and create_symlink fail on a path that exists. Removing a path that does not
      // exist is no error.
      std::filesystem::remove(file);
      if (fifo) {
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
      } else {
        std::filesystem::create_symlink("/dev/zero", file);
      }
      // The time limit turns a hang into a failed check on TimedOut instead of a test run that
      // never ends.
      const CliOutcome run =
          RunCliProgram({"ports"}, {{"RZ5270_SYSROOT", system.Root()}}, std::chrono::seconds(5));
      EXPECT_FALSE(run.TimedOut);
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_TRUE(Contains(run.Out, c.Told)) << run.Out;
    }
  }
}

// A regular file is read to a bound: a lock file of NUL bytes without a
// line end, and a lock table whose last line never ends, cost no memory.
TEST(CliProgramTest, PortsReadsLittleOfAHugeFile) {
  FakeSystem system;
  // This process is given no open device, so the lock table is the only source for its busy line.
  system.Process(6161, "screen");
  system.KernelLock("", 6161, "ttyS0");
  for (const char* file : {"run/lock/LCK..ttyUSB0", "proc/locks"}) {
    const std::string path = system.Root() + "/" + file;
    // truncate needs a file that exists. One that already has text keeps it, because growing a
    // file only adds NUL bytes after its end.
    if (!std::filesystem::exists(path)) system.Write(file, "");
    // 64 shifted left by 30 is 64 GiB. The file is sparse and takes up almost no disk space, but
    // not every file system allows that size, hence the skip.
    if (truncate(path.c_str(), off_t{64} << 30) != 0) GTEST_SKIP() << "no sparse file of 64 GiB";
  }
  const CliOutcome run =
      RunCliProgram({"ports"}, {{"RZ5270_SYSROOT", system.Root()}}, std::chrono::seconds(5));
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Contains(run.Out, "  busy    lock file /run/lock/LCK..ttyUSB0\n")) << run.Out;
  // The lock's entry stands at the start of the table, within the bound, so it is found in spite
  // of the endless tail.
  EXPECT_TRUE(Contains(run.Out, "  busy    pid 6161 (screen) holds a FLOCK lock on it\n"))
      << run.Out;
}

TEST(CliProgramTest, PortsWithoutAnyPort) {
  TempDir empty;
  const CliOutcome run = RunCliProgram({"ports"}, {{"RZ5270_SYSROOT", empty.Path()}});
  EXPECT_EQ(run.Status, 0);
  // The 22 characters are the whole first line with its line end. A hint about the adapter follows
  // it.
  EXPECT_EQ(run.Out.substr(0, 22), "no serial ports found\n");
  EXPECT_TRUE(Contains(run.Out, "USB serial adapter")) << run.Out;
  const CliOutcome paths = RunCliProgram({"ports", "--paths"}, {{"RZ5270_SYSROOT", empty.Path()}});
  // A script that reads --paths gets an empty list, without the message meant for people.
  EXPECT_EQ(paths.Out, "");
}

TEST(CliProgramTest, ArchiveListsCopiesWithTheirDscId) {
  TempDir archive;
  // The first copy carries an identifier and the second is made from a fresh image without one,
  // which is listed as OFF.
  Image = StandardImage();
  StoreIdentifier(Image, 0x2F6, 0x375, "3661234560");
  archive.WriteFile("20261223-142501-read.RPF", CloneFileText(Image, "1542", "0001"));
  Image = StandardImage();
  archive.WriteFile("20261223-142502-write.RPF", CloneFileText(Image, "1542", "0001"));
  // A copy that cannot be loaded is still listed, with a question mark for its identifier.
  archive.WriteFile("20261223-142503-unsaved.RPF", "not a clone file");
  const CliOutcome run = RunCliProgram({"archive"}, {{"RZ5270_ARCHIVE", archive.Path()}});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Time and kind come from the file name, and the newest copy is listed first: 142503, then
  // 142502, then 142501.
  EXPECT_EQ(run.Out, "2026-12-23 14:25:03  unsaved  ?           " +
                         (archive / "20261223-142503-unsaved.RPF") +
                         "\n2026-12-23 14:25:02  write    OFF         " +
                         (archive / "20261223-142502-write.RPF") +
                         "\n2026-12-23 14:25:01  read     3661234560  " +
                         (archive / "20261223-142501-read.RPF") + "\n");
  // The value "off" is a setting, not a folder. The notice goes to standard error, so the listing
  // itself stays empty.
  const CliOutcome off = RunCliProgram({"archive"}, {{"RZ5270_ARCHIVE", "off"}});
  EXPECT_EQ(off.Status, 0);
  EXPECT_EQ(off.Out, "");
  EXPECT_TRUE(Contains(off.Err, "rz5270-cli: the archive is off")) << off.Err;
  // A folder that does not exist counts as an empty archive and ends with 0, unlike the unreadable
  // one below.
  const CliOutcome empty = RunCliProgram({"archive"}, {{"RZ5270_ARCHIVE", archive / "none"}});
  EXPECT_EQ(empty.Status, 0);
  EXPECT_EQ(empty.Out, "");
  // A folder that cannot be read is no empty archive.
  const std::string plain = archive / "20261223-142502-write.RPF";
  // A regular file stands where the folder should be, so opening it as a folder fails with
  // ENOTDIR.
  const CliOutcome unreadable = RunCliProgram({"archive"}, {{"RZ5270_ARCHIVE", plain}});
  EXPECT_EQ(unreadable.Status, 3);
  EXPECT_EQ(unreadable.Out, "");
  EXPECT_EQ(unreadable.Err, "rz5270-cli: cannot read the archive folder " + plain + ": " +
                                std::strerror(ENOTDIR) + "\n");
}

// --region finds the region default file beside the program, as rz5270
// finds it.
TEST(CliProgramTest, ImportStartsFromARegionFile) {
  TempDir dir;
  dir.WriteFile("in.csv", "sheet,row,column,value\nCOMMON,BEEP,VALUE,OFF\n");
  CliOutcome run =
      RunCliProgram({"import", "--region", "uk", "-o", dir / "out.RPF", dir / "in.csv"}, {});
  // The steps below read out.RPF, so there is no point in going on if the import failed.
  ASSERT_EQ(run.Status, 0) << run.Err;
  ResetConsole();  // the grid the load's status message goes to
  Image = StandardImage();
  ASSERT_EQ(LoadCloneFile(Image, std::string(RZ5270_BUILD_DIR) + "/R40_UK.INI", "1542", "0001"), 0);
  // Makes the same change in this process as the CSV row makes in the program. Comparing the whole
  // files then shows that import changes that cell and nothing else.
  ASSERT_TRUE(EnterCellText(Image, {CommonSheet, CommonRightColumn, 1, true}, "OFF").Stored);
  EXPECT_EQ(ReadWholeFile(dir / "out.RPF"), CloneFileText(Image, "1542", "0001"));
  const struct {
    std::vector<std::string> Args;
    std::string Problem;
  } usage[] = {
      {{"--region", "usa", "--base", dir / "out.RPF"},
       "import: give only one of --base FILE and --region R"},
      {{}, "import: give --base FILE or --region R"},
      {{"--region", "ger"}, "import: no region is named ger (eur, fra, hol, uk, usa)"},
  };
  for (const auto& u : usage) {
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), u.Args.begin(), u.Args.end());
    // Every case gets a valid -o and CSV, which leaves the choice of base as its only mistake.
    args.insert(args.end(), {"-o", dir / "x.RPF", dir / "in.csv"});
    run = RunCliProgram(args, {});
    EXPECT_EQ(run.Status, 2) << u.Problem;
    // Only the first line is compared in full; the usage text after it is checked separately.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "rz5270-cli: " + u.Problem);
    EXPECT_TRUE(Contains(
        run.Err, "usage: rz5270-cli import (--base FILE | --region R) -o OUT [--force] CSV"))
        << run.Err;
  }
  run = RunCliProgram({"import", "--region", "usa", dir / "in.csv"}, {});
  EXPECT_EQ(run.Status, 2);
  // The first 35 characters end inside the word "missing", which is enough to identify the
  // message.
  EXPECT_EQ(run.Err.substr(0, 35), "rz5270-cli: import: -o OUT is missi");
  // The three runs in the loop named x.RPF as their output, so this shows that a usage error
  // leaves no file behind.
  EXPECT_FALSE(FileExists(dir / "x.RPF"));
}

// check as a script runs it: status 1 for an image with an error, 0 for one
// with warnings only.
TEST(CliProgramTest, CheckEndsWithOneForAnErrorAndZeroForWarningsOnly) {
  TempDir dir;
  ResetConsole();  // the grid the load's status message goes to
  Image = StandardImage();
  ASSERT_EQ(LoadCloneFile(Image, std::string(RZ5270_BUILD_DIR) + "/R40_UK.INI", "1542", "0001"), 0);
  // Saved before the entry below changes Image in place, so the two files differ in that one cell.
  ASSERT_EQ(SaveCloneFile(Image, dir / "uk.RPF", "1542", "0001"), 0);
  ASSERT_TRUE(EnterCellText(Image, {CommonSheet, CommonLeftColumn, 0, true}, "1232089010").Stored);
  ASSERT_EQ(SaveCloneFile(Image, dir / "wrong.RPF", "1542", "0001"), 0);
  const CliOutcome warnings = RunCliProgram({"check", dir / "uk.RPF"}, {});
  EXPECT_EQ(warnings.Status, 0) << warnings.Err;
  // Two warnings and no error still give status 0, so a script can go on with such an image.
  EXPECT_EQ(warnings.Err, dir / "uk.RPF" + ": 0 errors, 2 warnings\n");
  const CliOutcome error = RunCliProgram({"check", dir / "wrong.RPF"}, {});
  EXPECT_EQ(error.Status, 1) << error.Err;
  EXPECT_TRUE(
      Contains(error.Out, dir / "wrong.RPF" + ": error: COMMON,DSC ID,VALUE: 1232089010 is "))
      << error.Out;
  // The one changed cell moves the counts from 0 errors and 2 warnings to 1 and 1. The text is
  // compared whole: findings go to standard output and only the counts come here.
  EXPECT_EQ(error.Err, dir / "wrong.RPF" + ": 1 error, 1 warning\n");
}
