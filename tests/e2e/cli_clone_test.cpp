// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli read and write against rz5270-sim on a pseudo-terminal: what
// the radio and the files hold afterwards, the messages and statuses of a
// radio or cable at fault, the identity a write names or keeps, and the
// archive copies every clone leaves (in a private archive folder).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/archive.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "radio/cell_entry.h"
#include "radio/finish_image.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "radio/sheet_codes.h"
#include "tests/support/cli_process.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"
#include "tui/screen.h"

namespace {
// Where the identity lies: DSC ID digits and checksum, ATIS ID digits and
// checksum, as nibble ranges (first, last).
constexpr int IdentityNibbles[][2] = {
    {0x2F6, 0x2FF}, {0x375, 0x376}, {0x276, 0x27F}, {0x377, 0x378}};
// Nibbles beside the checksums, in the same bytes.
constexpr int ChecksumNeighbours[] = {0x374, 0x379};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The memory of a region file shipped beside the programs.
std::string PlanMemory(const std::string& region) {
  Image = StandardImage();
  EXPECT_EQ(LoadCloneFile(Image, RZ5270_BUILD_DIR "/R40_" + region + ".INI", "1542", "0001"), 0);
  return Image.RadioImage;
}

// memory with a DSC ID and an ATIS ID ("" for OFF) and the two nibbles
// beside their checksums set to neighbour.
std::string WithIdentity(const std::string& memory, const std::string& dscId,
                         const std::string& atisId, int neighbour) {
  Image.RadioImage = memory;
  const Setting* dsc = FindSetting(CommonLeftColumn, 0);
  const Setting* atis = FindSetting(CommonLeftColumn, 4);
  dscId.empty() ? StoreIdentifierOff(Image, dsc->Address, dsc->Sub)
                : (void)StoreIdentifier(Image, dsc->Address, dsc->Sub, dscId);
  atisId.empty() ? StoreIdentifierOff(Image, atis->Address, atis->Sub)
                 : (void)StoreIdentifier(Image, atis->Address, atis->Sub, atisId);
  for (int nibble : ChecksumNeighbours) WriteNibbles(Image, nibble, {static_cast<char>(neighbour)});
  return Image.RadioImage;
}

std::string Finished(const std::string& memory) {
  Image.RadioImage = memory;
  FinishImage(Image);
  return Image.RadioImage;
}

int NibbleOf(const std::string& memory, int nibble) {
  // Going through unsigned char keeps bytes from 80 upwards from turning negative before the
  // shift.
  const auto byte = static_cast<unsigned char>(memory[static_cast<size_t>(nibble / 2)]);
  // An even index is the high half of its byte: nibble 0x375 is the low half of byte 0x1BA.
  return nibble % 2 == 0 ? byte >> 4 : byte & 15;
}

// Both ends of a range belong to it.
bool IsIdentityNibble(int nibble) {
  return std::any_of(std::begin(IdentityNibbles), std::end(IdentityNibbles),
                     [&](const int* range) { return nibble >= range[0] && nibble <= range[1]; });
}

class CliCloneTest : public ::testing::Test {
 protected:
  // The images are made with the library, which shows "Loading ..." on a
  // grid that no terminal shows.
  void SetUp() override { ResetConsole(); }
  CliOutcome Cli(std::vector<std::string> args) {
    return RunCliProgram(args, {{"RZ5270_ARCHIVE", Archive()}});
  }
  std::string Archive() const { return Dir / "archive"; }
  // The archive's copies as kind and memory, newest first.
  std::vector<std::pair<std::string, std::string>> Copies() const {
    std::vector<std::pair<std::string, std::string>> copies;
    for (const ArchiveEntry& entry : ListArchive(Archive()))
      copies.emplace_back(entry.Kind, ReadCloneFileMemory(entry.Path));
    return copies;
  }
  std::string Saved() const { return Dir / "saved.rpf"; }
  // A simulator playing a radio with memory, storing writes in Saved().
  std::unique_ptr<CloneSim> Radio(const std::string& memory, std::vector<std::string> faults = {}) {
    WriteCloneFileText(Dir / "radio.rpf", memory);
    faults.insert(faults.end(), {"--save", Saved(), Dir / "radio.rpf"});
    auto sim = std::make_unique<CloneSim>(faults);
    EXPECT_FALSE(sim->Path.empty());
    return sim;
  }
  std::string File(const std::string& name, const std::string& memory) const {
    WriteCloneFileText(Dir / name, memory);
    return Dir / name;
  }

  TempDir Dir;
};

TEST_F(CliCloneTest, ReadSavesTheRadioExactlyAndArchivesIt) {
  // The neighbour nibbles are set to 3, so a read that loses them cannot pass as exact.
  const std::string radio = WithIdentity(PlanMemory("EUR"), "2111234560", "", 3);
  auto sim = Radio(radio);
  const CliOutcome run = Cli({"read", "-p", sim->Path, Dir / "boat.rpf"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "") << "no bar when standard error is no terminal";
  EXPECT_EQ(ReadCloneFileMemory(Dir / "boat.rpf"), radio);
  const decltype(Copies()) expected{{"read", radio}};
  EXPECT_EQ(Copies(), expected);
}

TEST_F(CliCloneTest, ReadKeepsAnExistingFileUnlessForced) {
  auto sim = Radio(PlanMemory("USA"));
  // The content is no clone file, so an unwanted replacement is sure to show.
  Dir.WriteFile("boat.rpf", "mine");
  const CliOutcome kept = Cli({"read", "-p", sim->Path, Dir / "boat.rpf"});
  // Status 3 stands for trouble with a file, here and for an incomplete or missing one; trouble
  // with the radio or the port gives 4.
  EXPECT_EQ(kept.Status, 3);
  EXPECT_TRUE(Contains(kept.Err, "boat.rpf: the file exists already (--force replaces it)"))
      << kept.Err;
  EXPECT_EQ(ReadWholeFile(Dir / "boat.rpf"), "mine");
  EXPECT_TRUE(Copies().empty()) << "the radio was not read";
  const CliOutcome forced = Cli({"read", "--force", "-p", sim->Path, Dir / "boat.rpf"});
  EXPECT_EQ(forced.Status, 0) << forced.Err;
  EXPECT_EQ(ReadCloneFileMemory(Dir / "boat.rpf"), PlanMemory("USA"));
}

TEST_F(CliCloneTest, WriteStoresTheFinishedImageAndNamesItsIdentity) {
  struct Case {
    const char* Region;
    const char* DscId;
    const char* IdentityLine;
    bool AtisWarning;
  } cases[] = {
      {"USA", "3661234560",
       "writing DSC ID 3661234560 (MMSI 366123456, United States of America) and ATIS ID OFF into "
       "the radio",
       false},
      {"HOL", "", "writing DSC ID OFF and ATIS ID OFF into the radio", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Region);
    auto sim = Radio(std::string(512, '\0'));
    const std::string plan = WithIdentity(PlanMemory(c.Region), c.DscId, "", 0);
    const CliOutcome run = Cli({"write", "-q", "-p", sim->Path, File("plan.rpf", plan)});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Err, std::string("rz5270-cli: ") + c.IdentityLine)) << run.Err;
    EXPECT_EQ(Contains(run.Err, "will not transmit until an ATIS ID is entered"), c.AtisWarning)
        << run.Err;
    EXPECT_EQ(ReadCloneFileMemory(Saved()), Finished(plan));
    EXPECT_EQ(ReadCloneFileMemory(Dir / "plan.rpf"), plan) << "the file stays as it was";
    // Newest first: the write above the radio's earlier image read before it.
    const decltype(Copies()) expected{{"write", Finished(plan)}, {"read", std::string(512, '\0')}};
    EXPECT_EQ(Copies(), expected);
    std::filesystem::remove_all(Archive());
  }
}

TEST_F(CliCloneTest, VerifyPassesOrListsTheByteStoredWrongly) {
  const std::string plan = PlanMemory("UK");
  {
    auto sim = Radio(std::string(512, '\0'));
    const CliOutcome run = Cli({"write", "--verify", "-p", sim->Path, File("plan.rpf", plan)});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    // The read-back lists above the write it checked, and that above the
    // radio's earlier image read first, in the same second too.
    const decltype(Copies()) expected{
        {"read", Finished(plan)}, {"write", Finished(plan)}, {"read", std::string(512, '\0')}};
    EXPECT_EQ(Copies(), expected);
  }
  std::filesystem::remove_all(Archive());
  auto sim = Radio(std::string(512, '\0'), {"--store-wrong", "291"});  // 0x123
  const CliOutcome run = Cli({"write", "--verify", "-p", sim->Path, Dir / "plan.rpf"});
  EXPECT_EQ(run.Status, 1) << run.Err;
  const std::string stored = ReadCloneFileMemory(Saved());
  ASSERT_EQ(stored.size(), 512u);
  EXPECT_NE(stored, Finished(plan));
  // Listed as diff lists the image written and the radio.
  const CliOutcome diff = Cli({"diff", File("written.rpf", Finished(plan)), Saved()});
  EXPECT_EQ(diff.Status, 1);
  EXPECT_EQ(run.Out, diff.Out);
  EXPECT_GT(std::count(run.Out.begin(), run.Out.end(), '\n'), 1) << run.Out;
  EXPECT_TRUE(Contains(run.Err, "holds something else than was written")) << run.Err;
}

// diff reads the radio for an operand "radio", archives that read like any
// other, and tells a port it cannot use as read does.
TEST_F(CliCloneTest, DiffComparesAFileWithTheRadio) {
  const std::string radio = WithIdentity(PlanMemory("USA"), "3661234560", "", 0);
  const std::string same = File("same.rpf", radio);
  // Differs from the radio in the DSC ID alone, so exactly one line must be listed.
  const std::string other = File("other.rpf", WithIdentity(radio, "1111111111", "", 0));
  auto sim = Radio(radio);
  const CliOutcome equal = Cli({"diff", "-p", sim->Path, "radio", same});
  EXPECT_EQ(equal.Status, 0) << equal.Err;
  EXPECT_EQ(equal.Out, "sheet,row,column,a,b\r\n");
  // The radio may be either operand. Column a is the first operand and b the second, so here b is
  // the radio's value.
  const CliOutcome differ = Cli({"diff", "-p", sim->Path, other, "radio"});
  EXPECT_EQ(differ.Status, 1) << differ.Err;
  EXPECT_EQ(differ.Out, "sheet,row,column,a,b\r\nCOMMON,DSC ID,VALUE,1111111111,3661234560\r\n");
  // Each of the two comparisons read the radio, and each left a copy.
  const decltype(Copies()) expected{{"read", radio}, {"read", radio}};
  EXPECT_EQ(Copies(), expected);
  const CliOutcome failed = Cli({"diff", "-p", "/dev/null", same, "radio"});
  EXPECT_EQ(failed.Status, 4);
  EXPECT_EQ(failed.Out, "");
  EXPECT_TRUE(Contains(failed.Err, "/dev/null is not a serial device")) << failed.Err;
}

// Faults of the radio, the cable and the port: status 4, the cause in
// words, no file, nothing stored in the radio, no archive copy.
TEST_F(CliCloneTest, FailuresSayWhyAndLeaveNothing) {
  struct Case {
    const char* Name;
    std::vector<std::string> Faults;
    std::vector<std::string> Command;  // before -p PORT FILE
    std::vector<std::string> Words;
    std::vector<std::string> Never = {};
  } cases[] = {
      {"silent radio", {"--silent"}, {"read"}, {"no answer from the radio", "clone mode"}},
      {"no echo on read", {"--no-echo"}, {"read"}, {"echo is missing", "not a clone cable"}},
      {"no echo on write",
       {"--no-echo"},
       {"write", "--no-backup"},
       {"no echo", "rz5270-cli ports"}},
      {"echoes stop on write",
       {"--echo-frames", "5"},
       {"write", "--no-backup"},
       {"stopped answering after 4 of 32 records", "may hold a partial image", "write again"},
       {"clone cable"}},
      {"bad checksum", {"--bad-checksum", "7"}, {"read"}, {"record 7", "checksum"}},
      {"early end", {"--end-after", "5"}, {"read"}, {"ended after 5 of 32 records"}},
      {"keep: silent", {"--silent"}, {"write", "-k"}, {"no answer", "nothing was written"}},
      {"keep: no echo", {"--no-echo"}, {"write", "-k"}, {"echo", "nothing was written"}},
      {"keep: bad checksum",
       {"--bad-checksum", "3"},
       {"write", "--keep-identity", "--verify"},
       {"checksum", "nothing was written"}},
  };
  const std::string plan = File("plan.rpf", PlanMemory("USA"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto sim = Radio(std::string(512, '\0'), c.Faults);
    std::vector<std::string> args = c.Command;
    const bool reading = c.Command[0] == "read";
    args.insert(args.end(), {"-p", sim->Path, reading ? Dir / "boat.rpf" : plan});
    const CliOutcome run = Cli(args);
    EXPECT_EQ(run.Status, 4);
    for (const std::string& word : c.Words) EXPECT_TRUE(Contains(run.Err, word)) << run.Err;
    for (const std::string& word : c.Never) EXPECT_FALSE(Contains(run.Err, word)) << run.Err;
    EXPECT_TRUE(Contains(run.Err, sim->Path)) << "names the port: " << run.Err;
    EXPECT_FALSE(FileExists(Dir / "boat.rpf"));
    EXPECT_FALSE(FileExists(Saved())) << "the radio stored a write";
    EXPECT_TRUE(Copies().empty());
  }
}

TEST_F(CliCloneTest, APortThatIsNoTerminalIsNamed) {
  Dir.WriteFile("plain", "");
  // A character device that is no terminal and an ordinary file must be refused alike.
  for (const std::string& port : {std::string("/dev/null"), Dir / "plain"}) {
    const CliOutcome run = Cli({"read", "-p", port, Dir / "boat.rpf"});
    EXPECT_EQ(run.Status, 4);
    EXPECT_TRUE(Contains(run.Err, port + " is not a serial device")) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "`rz5270-cli ports`")) << run.Err;
  }
  // Without -p the program uses port 1, whose path this variable overrides. It calls RunCliProgram
  // directly because Cli sets only the archive.
  const CliOutcome missing =
      RunCliProgram({"read", Dir / "boat.rpf"},
                    {{"RZ5270_ARCHIVE", Archive()}, {"RZ5270_COM1", Dir / "ttyNone"}});
  EXPECT_EQ(missing.Status, 4);
  EXPECT_TRUE(Contains(missing.Err, Dir / "ttyNone (port 1) does not exist")) << missing.Err;
  EXPECT_FALSE(FileExists(Dir / "boat.rpf"));
}

TEST_F(CliCloneTest, AFileWithoutEveryBlockIsNeverWritten) {
  auto sim = Radio(std::string(512, '\0'));
  const std::string whole = ReadWholeFile(File("plan.rpf", PlanMemory("USA")));
  // The header takes 10 characters and each block 40. Eleven blocks of 16 bytes cover 176 bytes,
  // so the first one missing is block 12 at address 00B0.
  Dir.WriteFile("short.rpf", whole.substr(0, 10 + 40 * 11));  // header and 11 blocks
  const CliOutcome run = Cli({"write", "-p", sim->Path, Dir / "short.rpf"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_TRUE(Contains(run.Err, Dir / "short.rpf: block 12 of 32 (address 00B0) is missing"))
      << run.Err;
  // Differs from the existing plan.rpf only in letter case.
  const CliOutcome other = Cli({"write", "-p", sim->Path, Dir / "PLAN.RPF"});
  EXPECT_EQ(other.Status, 3) << "no letter-case search";
  EXPECT_TRUE(Contains(other.Err, "PLAN.RPF: no such file")) << other.Err;
  EXPECT_FALSE(FileExists(Saved()));
}

TEST_F(CliCloneTest, KeepIdentityWritesThePlanWithTheRadiosOwnIdentity) {
  const std::string radio = WithIdentity(PlanMemory("EUR"), "2111234560", "9211234567", 5);
  const std::string plan = WithIdentity(PlanMemory("HOL"), "1111111111", "", 12);
  auto sim = Radio(radio);
  const CliOutcome run =
      Cli({"write", "--keep-identity", "--verify", "-p", sim->Path, File("plan.rpf", plan)});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Contains(run.Err,
                       "rz5270-cli: keeping the radio's DSC ID 2111234560 (MMSI 211123456, Germany "
                       "(Federal Republic of)) and ATIS ID 9211234567 (MID 211, Germany (Federal "
                       "Republic of))\n"))
      << run.Err;
  EXPECT_FALSE(Contains(run.Err, "writing DSC ID")) << run.Err;
  EXPECT_FALSE(Contains(run.Err, "will not transmit")) << "the kept ATIS ID is one";
  const std::string stored = ReadCloneFileMemory(Saved()), finished = Finished(plan);
  ASSERT_EQ(stored.size(), 512u);
  for (int nibble = 0; nibble < 1024; ++nibble)
    EXPECT_EQ(NibbleOf(stored, nibble),
              NibbleOf(IsIdentityNibble(nibble) ? radio : finished, nibble))
        << "nibble " << std::hex << nibble;
  EXPECT_EQ(ReadCloneFileMemory(Dir / "plan.rpf"), plan);
  const decltype(Copies()) expected{{"read", stored}, {"write", stored}, {"read", radio}};
  EXPECT_EQ(Copies(), expected) << "newest first: the read-back, the write, the radio before";
}

// What reaches a radio: a plan with an error only when forced, one with
// warnings at once; a radio holding another identity only when told which
// to keep; every write but one with --no-backup first reads the radio and
// keeps what it held.
TEST_F(CliCloneTest, WriteChecksThePlanAndNeverReplacesTheRadiosIdentityUnasked) {
  const std::string blank(512, '\0');
  const std::string owned = WithIdentity(PlanMemory("EUR"), "2320890010", "", 0);
  Image.RadioImage = PlanMemory("USA");
  ASSERT_TRUE(EnterCellText(Image, {UsaChannelSheet, TxInhibitColumn + 6, 20, true}, "").Stored);
  const std::string voiceOn70 = Image.RadioImage;
  const std::string usa = PlanMemory("USA"), uk = PlanMemory("UK");
  Image.RadioImage = usa;
  StoreIdentifier(Image, 0x2F6, 0x375, "2320890010");  // the DSC ID alone, as -k keeps it
  const std::string usaKeepingTheMmsi = Finished(Image.RadioImage);
  const std::string ukShip =
      "DSC ID 2320890010 (MMSI 232089001, United Kingdom of Great Britain and Northern Ireland)";
  struct Case {
    const char* Name;
    std::string Radio;
    std::vector<std::string> Faults;
    std::vector<std::string> Args;  // before -p PORT FILE
    std::string Plan;
    int Status;
    std::string Stored;  // what the radio holds after, "" when nothing was written
    bool ReadFirst;
    std::string Words;
  } cases[] = {
      {"an error",
       blank,
       {},
       {"write"},
       voiceOn70,
       3,
       "",
       false,
       "error: USA CHANNEL,70,Tx INH: clear: voice may be sent on channel 70"},
      {"an error, forced",
       blank,
       {},
       {"write", "--force"},
       voiceOn70,
       0,
       Finished(voiceOn70),
       true,
       "error: USA CHANNEL,70,Tx INH"},
      {"a warning",
       blank,
       {},
       {"write"},
       uk,
       0,
       Finished(uk),
       true,
       "warning: FREE CHANNEL,P4,TX FREQ. [MHz]: 161.42500 MHz"},
      {"into a blank radio",
       blank,
       {},
       {"write"},
       usa,
       0,
       Finished(usa),
       true,
       "writing DSC ID OFF and ATIS ID OFF into the radio"},
      {"into a radio holding an MMSI",
       owned,
       {},
       {"write"},
       usa,
       3,
       "",
       true,
       "holds " + ukShip + " and ATIS ID OFF; " + Dir / "plan.rpf" +
           " has DSC ID OFF and ATIS ID OFF: nothing was written"},
      {"replacing its MMSI",
       owned,
       {},
       {"write", "--replace-identity"},
       usa,
       0,
       Finished(usa),
       true,
       "writing DSC ID OFF and ATIS ID OFF into the radio"},
      {"keeping its MMSI",
       owned,
       {},
       {"write", "-k"},
       usa,
       0,
       usaKeepingTheMmsi,
       true,
       "keeping the radio's " + ukShip + " and ATIS ID OFF"},
      // A radio that answers no read shows that none was asked for.
      {"without reading first",
       owned,
       {"--silent"},
       {"write", "--no-backup"},
       usa,
       0,
       Finished(usa),
       false,
       "not reading the radio first: no copy kept, identity not compared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Archive());
    std::filesystem::remove(Saved());
    auto sim = Radio(c.Radio, c.Faults);
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"-p", sim->Path, File("plan.rpf", c.Plan)});
    const CliOutcome run = Cli(args);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_TRUE(Contains(run.Err, c.Words)) << run.Err;
    EXPECT_EQ(ReadCloneFileMemory(Saved()), c.Stored) << "what the radio stored";
    decltype(Copies()) expected;  // newest first
    if (!c.Stored.empty()) expected.emplace_back("write", c.Stored);
    if (c.ReadFirst) expected.emplace_back("read", c.Radio);
    EXPECT_EQ(Copies(), expected);
  }
}

// A busy port is told at once, whatever the lock folders hold: they are
// writable by everyone, and a FIFO planted there blocked the message (and
// the signals that should end the program) for ever. The port is held
// with a kernel lock, which stops root too.
TEST_F(CliCloneTest, ABusyPortIsToldAtOnceWhateverTheLockFolderHolds) {
  auto sim = Radio(PlanMemory("USA"));
  const int holder = open(sim->Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  TempDir system;
  const std::string lockFile =
      "/run/lock/LCK.." + std::filesystem::path(sim->Path).filename().string();
  std::filesystem::create_directories(system / "run/lock");
  ASSERT_EQ(mkfifo((system.Path() + lockFile).c_str(), 0644), 0);
  const std::vector<std::string> commands[] = {
      {"read", "-p", sim->Path, Dir / "boat.rpf"},
      {"write", "-p", sim->Path, File("plan.rpf", PlanMemory("USA"))}};
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    const CliOutcome run =
        RunCliProgram(args, {{"RZ5270_ARCHIVE", Archive()}, {"RZ5270_SYSROOT", system.Path()}},
                      std::chrono::seconds(3));
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.Status, 4) << run.Err;
    EXPECT_TRUE(Contains(run.Err, sim->Path + " is busy: lock file " + lockFile + ";")) << run.Err;
  }
  close(holder);
}

// The process has the port open once its transfer has begun.
bool HoldsPort(pid_t pid, const std::string& port) {
  // On Linux this folder has one symbolic link for each open descriptor, pointing to the file or
  // device behind it.
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  // Null when the process is gone; the loop is then skipped and the answer is false.
  DIR* fds = opendir(folder.c_str());
  bool holds = false;
  while (fds && !holds)
    if (const dirent* fd = readdir(fds)) {
      // readlink adds no terminator, so the buffer starts zeroed and its last byte is kept out of
      // the call.
      char target[256] = {};
      holds = readlink((folder + "/" + fd->d_name).c_str(), target, sizeof target - 1) > 0 &&
              port == target;
    } else {
      break;
    }
  if (fds) closedir(fds);
  return holds;
}

// Waits (5 seconds at most) until the process has the port open.
void WaitUntilItHolds(pid_t pid, const std::string& port) {
  const auto start = std::chrono::steady_clock::now();
  while (!HoldsPort(pid, port) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// The port's exclusive use, as the kernel holds it: true while it is set
// (for a user it stops, when the port does not open for that reason).
bool LeftExclusive(const std::string& port) {
  const int fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == EBUSY;
  int exclusive = 0;
  const bool known = ioctl(fd, TIOCGEXCL, &exclusive) == 0;
  close(fd);
  return !known || exclusive != 0;
}

TEST_F(CliCloneTest, ASignalEndsAReadAtOnceAndWritesNothing) {
  auto sim = Radio(PlanMemory("USA"), {"--silent"});
  struct Case {
    int Signal, Status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGQUIT, 131}};
  for (const Case& c : cases) {
    SCOPED_TRACE(sigabbrev_np(c.Signal));
    CliProcess read({"read", "-p", sim->Path, Dir / "boat.rpf"}, {{"RZ5270_ARCHIVE", Archive()}});
    const auto start = std::chrono::steady_clock::now();
    WaitUntilItHolds(read.Pid(), sim->Path);
    kill(read.Pid(), c.Signal);
    const CliOutcome run = read.Finish();
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500))
        << "the silent radio's time-out is not waited for";
    EXPECT_TRUE(Contains(run.Err, "was stopped")) << run.Err;
    EXPECT_FALSE(FileExists(Dir / "boat.rpf"));
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(LeftExclusive(sim->Path)) << "the port stays locked";
  }
}

// Any other signal that ends a transfer does so by its default action, the
// port's exclusive use cleared on the way out.
TEST_F(CliCloneTest, EveryOtherSignalEndingATransferLeavesThePortFree) {
  const struct {
    const char* Command;
    std::vector<std::string> Faults;
  } transfers[] = {{"read", {"--silent"}}, {"write", {"--pace"}}};
  for (const auto& transfer : transfers) {
    auto sim = Radio(PlanMemory("USA"), transfer.Faults);
    const std::string file = transfer.Command == std::string("read")
                                 ? Dir / "boat.rpf"
                                 : File("plan.rpf", PlanMemory("USA"));
    for (int signal : {SIGUSR1, SIGALRM, SIGPIPE, SIGXFSZ, SIGSEGV, SIGABRT}) {
      SCOPED_TRACE(std::string(transfer.Command) + " " + sigabbrev_np(signal));
      CliProcess run({transfer.Command, "-q", "-p", sim->Path, file},
                     {{"RZ5270_ARCHIVE", Archive()}});
      WaitUntilItHolds(run.Pid(), sim->Path);
      kill(run.Pid(), signal);
      EXPECT_EQ(run.Finish().Signal, signal);
      EXPECT_FALSE(LeftExclusive(sim->Path)) << "the port stays locked";
    }
  }
}
// A read stopped with Ctrl-C leaves the radio sending the rest of its
// answer for seconds: the next read sends no request into it and says what
// to do, instead of taking those records for a cable without an echo.
TEST_F(CliCloneTest, AReadRightAfterAStoppedOneSaysTheRadioIsStillSending) {
  auto sim = Radio(PlanMemory("USA"), {"--pace"});
  {
    CliProcess read({"read", "-p", sim->Path, Dir / "boat.rpf"}, {{"RZ5270_ARCHIVE", Archive()}});
    const auto start = std::chrono::steady_clock::now();
    while (!HoldsPort(read.Pid(), sim->Path) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Records are arriving; about eleven seconds of them are to come.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(read.Pid(), SIGINT);
    EXPECT_EQ(read.Finish().Status, 130);
  }
  const auto start = std::chrono::steady_clock::now();
  const CliOutcome again = Cli({"read", "-p", sim->Path, Dir / "boat.rpf"});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(again.Status, 4);
  EXPECT_TRUE(Contains(again.Err, "the radio on " + sim->Path +
                                      " is still sending from a stopped transfer: wait until it "
                                      "has finished, or put it in clone mode again"))
      << again.Err;
  EXPECT_FALSE(Contains(again.Err, "clone cable")) << again.Err;
  EXPECT_GE(seconds, 3.0);
  EXPECT_LT(seconds, 4.0);
  EXPECT_FALSE(FileExists(Dir / "boat.rpf"));
  EXPECT_TRUE(Copies().empty());
}
}  // namespace
