// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include "core/clone_file.h"
#include "core/radio_image.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"

namespace {
// Sets or (nullptr) unsets an environment variable for one test.
class ScopedVariable {
 public:
  // Keeps only the pointer to the name, which must outlive the object, but copies the old value,
  // since setenv may invalidate what getenv returned.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Puts back the state found at construction, so objects for the same variable have to end in
  // reverse order of their making, as locals do.
  ~ScopedVariable() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  // Tells a variable that was set to an empty text from one that was not set; old_ is empty in
  // both cases.
  bool had_ = false;
};

// Turns a refusal into a text that no expected name equals, so a failed call shows up in the
// comparison.
std::string Name(std::time_t when, long offset, int sequence, ArchiveKind kind) {
  char name[64];
  if (!ArchiveName(name, sizeof name, when, offset, sequence, kind)) return "(too small)";
  return name;
}

constexpr std::time_t ChristmasEve = 1798035901;  // 2026-12-23 14:25:01 UTC

// "20261223-142501": the date and time part of a name, in this zone.
std::string Stamp(std::time_t when) {
  char name[64];
  // ArchiveImage is given no offset and names its copies by local time, so tests of it take the
  // expected stamp from here instead of writing out a UTC one.
  if (!ArchiveName(name, sizeof name, when, UtcOffsetAt(when), 1, ArchiveKind::Read)) return "";
  // Eight date digits, a dash and six time digits make 15 characters.
  return std::string(name).substr(0, 15);
}

// Also resets the global Image, then changes only the copy it returns. Each byte is its index
// times 7, cut to eight bits: index 37 gives 259, stored as 3. Neighbouring bytes therefore
// differ, and a shifted or lost byte would show in the saved text.
ImageState SampleImage() {
  Image = StandardImage();
  ImageState image = Image;
  for (size_t i = 0; i < image.RadioImage.size(); ++i)
    image.RadioImage[i] = static_cast<char>(i * 7);
  return image;
}
}  // namespace

// The offset is in seconds and is added before the date is split up: 14:25:01 plus ten hours
// becomes 00:25:01 on the next day, and one second before the epoch falls in 1969. Sequence 1 is
// left out of the name; from 2 on, the number stands between the time and the kind.
TEST(ArchiveTest, NamesByLocalTimeSequenceAndKind) {
  const struct {
    std::time_t When;
    long Offset;
    int Sequence;
    ArchiveKind Kind;
    std::string Name;
  } cases[] = {
      {ChristmasEve, 0, 1, ArchiveKind::Read, "20261223-142501-read.RPF"},
      {ChristmasEve, 0, 2, ArchiveKind::Read, "20261223-142501-2-read.RPF"},
      {ChristmasEve, 0, 13, ArchiveKind::Write, "20261223-142501-13-write.RPF"},
      {ChristmasEve, 3600, 1, ArchiveKind::Unsaved, "20261223-152501-unsaved.RPF"},
      // Offsets carry over midnight, both ways.
      {ChristmasEve, 10 * 3600, 1, ArchiveKind::Read, "20261224-002501-read.RPF"},
      {ChristmasEve, -15 * 3600, 1, ArchiveKind::Read, "20261222-232501-read.RPF"},
      {0, 0, 1, ArchiveKind::Read, "19700101-000000-read.RPF"},
      {0, -1, 1, ArchiveKind::Read, "19691231-235959-read.RPF"},
      {1709164800, 0, 1, ArchiveKind::Read, "20240229-000000-read.RPF"},  // a leap day
      {4102444799, 0, 1, ArchiveKind::Read, "20991231-235959-read.RPF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Name(c.When, c.Offset, c.Sequence, c.Kind), c.Name);
  // The name has 24 characters and needs a 25th byte for the terminating zero.
  char small[24];  // one short of "20261223-142501-read.RPF"
  EXPECT_FALSE(ArchiveName(small, sizeof small, ChristmasEve, 0, 1, ArchiveKind::Read));
  EXPECT_FALSE(ArchiveName(small, sizeof small, ChristmasEve, 0, 0, ArchiveKind::Read));
}

// RZ5270_ARCHIVE goes first, then XDG_DATA_HOME, then the folder below HOME. An empty
// RZ5270_ARCHIVE counts as unset and a relative XDG_DATA_HOME is passed over. "off" gives no
// directory at all, and a trailing slash is dropped.
TEST(ArchiveTest, FolderFromTheEnvironment) {
  TempDir dir;
  // A relative RZ5270_ARCHIVE is resolved against the working directory, so the test has to fix
  // that directory first.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  const struct {
    const char* Archive;
    const char* Xdg;
    const char* Home;
    std::string Directory;
    bool Off;
  } cases[] = {
      {"off", "/xdg", "/home/u", "", true},
      {"/srv/copies/", "/xdg", "/home/u", "/srv/copies", false},
      {"copies", nullptr, "/home/u", dir.Path() + "/copies", false},  // absolute from here
      {nullptr, "/xdg", "/home/u", "/xdg/rz5270/archive", false},
      {"", "/xdg", "/home/u", "/xdg/rz5270/archive", false},
      {nullptr, "relative", "/home/u", "/home/u/.local/share/rz5270/archive", false},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/rz5270/archive", false},
  };
  for (const auto& c : cases) {
    // These end with each round and restore the environment, so no row sees the variables of the
    // one before.
    ScopedVariable archive("RZ5270_ARCHIVE", c.Archive), xdg("XDG_DATA_HOME", c.Xdg),
        home("HOME", c.Home);
    const ArchivePlace place = FindArchive();
    EXPECT_EQ(place.Off, c.Off) << c.Directory;
    EXPECT_EQ(place.Directory, c.Directory);
  }
}

// The first half needs two folder levels created below an existing one. The second asks for a
// folder beneath a plain file, which cannot be made; Directory is then empty and Problem names the
// path.
TEST(ArchiveTest, PrepareMakesPrivateFoldersOrSaysWhyNot) {
  TempDir dir;
  {
    ScopedVariable archive("RZ5270_ARCHIVE", nullptr), xdg("XDG_DATA_HOME", dir.Path().c_str());
    const ArchivePlace place = PrepareArchive();
    EXPECT_EQ(place.Directory, dir.Path() + "/rz5270/archive");
    struct stat info {};
    ASSERT_EQ(stat(place.Directory.c_str(), &info), 0);
    // Only the owner may list, enter or write the folder that holds the copies.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  dir.WriteFile("plain", "a file, not a folder");
  // setenv copies the value, so the temporary path may end with this statement.
  ScopedVariable archive("RZ5270_ARCHIVE", (dir / "plain/archive").c_str());
  const ArchivePlace place = PrepareArchive();
  EXPECT_EQ(place.Directory, "");
  EXPECT_NE(place.Problem.find(dir / "plain/archive"), std::string::npos) << place.Problem;
}

TEST(ArchiveTest, CopiesNeverOverwriteEachOther) {
  TempDir dir;
  const ArchivePlace place{false, dir.Path(), ""};
  const ImageState image = SampleImage();
  std::string first, second, third;
  // An empty return means success, and the last argument receives the path of the new copy.
  EXPECT_EQ(ArchiveImage(place, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", first), "");
  EXPECT_EQ(ArchiveImage(place, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", second),
            "");
  EXPECT_EQ(ArchiveImage(place, image, ArchiveKind::Write, ChristmasEve, "1542", "0001", third),
            "");
  const std::string stamp = Stamp(ChristmasEve);
  EXPECT_EQ(first, dir / (stamp + "-read.RPF"));
  EXPECT_EQ(second, dir / (stamp + "-2-read.RPF"));
  EXPECT_EQ(third, dir / (stamp + "-3-write.RPF"));  // one sequence across kinds
  EXPECT_EQ(ReadWholeFile(first), CloneFileText(image, "1542", "0001"));
  EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
  // A number another kind holds (from a name of the older form) is skipped.
  dir.WriteFile(stamp + "-5-unsaved.RPF", "");
  std::string next;
  // Number 5 is already taken by the file just written, so the first of these copies gets 4 and
  // the second goes on to 6.
  const std::pair<ArchiveKind, const char*> more[] = {{ArchiveKind::Unsaved, "-4-unsaved.RPF"},
                                                      {ArchiveKind::Read, "-6-read.RPF"}};
  for (const auto& [kind, name] : more) {
    EXPECT_EQ(ArchiveImage(place, image, kind, ChristmasEve, "1542", "0001", next), "");
    EXPECT_EQ(next, dir / (stamp + name));
  }
}

// Programs that keep copies of different kinds in the same second at the
// same time never give two of them one number.
TEST(ArchiveTest, CopiesMadeAtOnceInOneSecondGetNumbersOfTheirOwn) {
  TempDir dir;
  constexpr int CopiesEach = 150;
  const ArchiveKind kinds[] = {ArchiveKind::Read, ArchiveKind::Write, ArchiveKind::Unsaved};
  // The pipe is a starting gate: nothing is ever written to it, and each child waits until its
  // last write end is closed.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (const ArchiveKind kind : kinds) {
    const pid_t child = fork();
    if (child == 0) {
      char go;
      // A child that kept its inherited write end would hold the gate shut for itself and the
      // others, and the read below would never return 0.
      close(start[1]);
      if (read(start[0], &go, 1) != 0) _exit(2);
      for (int i = 0; i < CopiesEach; ++i) {
        char path[PATH_MAX];
        bool created = false;
        // The fixed time and zero offset put every copy in the same second, so within a kind only
        // the number can keep the names apart.
        if (SaveArchiveCopy(dir.Path().c_str(), ChristmasEve, 0, kind, "x", 1, path, sizeof path,
                            created) != 0)
          _exit(1);
      }
      // _exit skips destructors and buffered output, so the child neither ends the parent's
      // objects, such as dir, nor carries on with the test run.
      _exit(0);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all start at once
  for (const pid_t child : children) {
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // insert reports false for a number already in the set, which exposes a duplicate even where the
  // kinds, and so the file names, differ.
  std::set<int> numbers;
  const std::vector<ArchiveEntry> entries = ListArchive(dir.Path());
  for (const ArchiveEntry& entry : entries)
    EXPECT_TRUE(numbers.insert(entry.Sequence).second) << entry.Path;
  // Three kinds with 150 copies each make 450 files; fewer would mean that one copy had replaced
  // another.
  EXPECT_EQ(entries.size(), 3u * CopiesEach);
}

TEST(ArchiveTest, AFailedCopyLeavesNothingAndSaysWhy) {
  TempDir dir;
  const ImageState image = SampleImage();
  // Starts with a text so that the empty path expected after the failure shows that the call
  // cleared it.
  std::string path = "stale";
  const ArchivePlace missing{false, dir / "gone", ""};
  const std::string reason =
      ArchiveImage(missing, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", path);
  EXPECT_NE(reason.find(dir / "gone/"), std::string::npos) << reason;
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  EXPECT_EQ(path, "");
  // A place without a directory carries its reason along, and that reason is returned word for
  // word.
  const ArchivePlace unknown{false, "", "no home folder"};
  EXPECT_EQ(ArchiveImage(unknown, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", path),
            "no home folder");
  // With the archive off, the result is empty just as after a success; only the empty path tells
  // that no copy was made.
  const ArchivePlace off{true, "", ""};
  EXPECT_EQ(ArchiveImage(off, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", path), "");
  EXPECT_EQ(path, "");
}

// Copies of one second are ordered by number, not by text, so 10 comes before 2, and a name
// without a number counts as 1 and comes last.
TEST(ArchiveTest, ListingIsNewestFirstAndSkipsOtherFiles) {
  TempDir dir;
  // Five of these names do not count: notes.txt, the unknown kind "copy", a date of seven digits,
  // a written-out sequence of 1, which the naming leaves out, and an extension in lower case.
  for (const char* name :
       {"20261223-142501-read.RPF", "20261223-142501-2-write.RPF", "20261223-142501-10-read.RPF",
        "20250101-000000-unsaved.RPF", "20261224-090000-write.RPF", "notes.txt",
        "20261223-142501-copy.RPF", "2026122-142501-read.RPF", "20261223-142501-1-read.RPF",
        "20261223-142501-read.rpf"})
    dir.WriteFile(name, "");
  std::string listed;
  for (const ArchiveEntry& entry : ListArchive(dir.Path()))
    listed += entry.When + " " + entry.Kind + " " + entry.Path.substr(dir.Path().size() + 1) + "\n";
  EXPECT_EQ(listed,
            "2026-12-24 09:00:00 write 20261224-090000-write.RPF\n"
            "2026-12-23 14:25:01 read 20261223-142501-10-read.RPF\n"
            "2026-12-23 14:25:01 write 20261223-142501-2-write.RPF\n"
            "2026-12-23 14:25:01 read 20261223-142501-read.RPF\n"
            "2025-01-01 00:00:00 unsaved 20250101-000000-unsaved.RPF\n");
  EXPECT_TRUE(ListArchive(dir / "missing").empty());
}

// Within one second the number orders the copies; names of the older form,
// where each kind had numbers of its own, go by their modification time.
TEST(ArchiveTest, ListingOrdersOneSecondByNumberOrOlderNamesByTime) {
  TempDir dir;
  // The two seconds are told apart by their numbers. At 14:25:01 the numbers 1, 2 and 3 occur once
  // each and decide, although the times run the other way. At 15:00:00 three kinds share number 1,
  // so the whole second goes by time, and the write copy, changed last, comes before number 2.
  const struct {
    const char* Name;
    long Modified;  // seconds after ChristmasEve
  } copies[] = {
      {"20261223-142501-read.RPF", 3},    {"20261223-142501-2-write.RPF", 2},
      {"20261223-142501-3-read.RPF", 1},  {"20261223-150000-read.RPF", 1},
      {"20261223-150000-write.RPF", 3},   {"20261223-150000-2-read.RPF", 2},
      {"20261223-150000-unsaved.RPF", 0},
  };
  for (const auto& copy : copies) {
    dir.WriteFile(copy.Name, "");
    // The pair holds the access and the modification time. Setting both explicitly keeps the order
    // independent of how fast the files are written.
    const timespec times[2] = {{ChristmasEve + copy.Modified, 0},
                               {ChristmasEve + copy.Modified, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / copy.Name).c_str(), times, 0), 0);
  }
  std::string listed;
  for (const ArchiveEntry& entry : ListArchive(dir.Path()))
    listed += entry.Path.substr(dir.Path().size() + 1) + "\n";
  EXPECT_EQ(listed,
            "20261223-150000-write.RPF\n"
            "20261223-150000-2-read.RPF\n"
            "20261223-150000-read.RPF\n"
            "20261223-150000-unsaved.RPF\n"
            "20261223-142501-3-read.RPF\n"
            "20261223-142501-2-write.RPF\n"
            "20261223-142501-read.RPF\n");
}

// Only plain files count as copies. A link is left out whether it leads to a real copy, to a file
// elsewhere or to nothing, so one copy cannot be listed twice under different names.
TEST(ArchiveTest, LinksAndFoldersOfACopysNameAreNoCopies) {
  TempDir dir;
  dir.WriteFile("20261223-142501-read.RPF", "");
  dir.MakeDirectory("20261223-142502-read.RPF");
  ASSERT_EQ(symlink("20261223-142501-read.RPF", (dir / "20261223-142503-read.RPF").c_str()), 0);
  ASSERT_EQ(symlink("/etc/passwd", (dir / "20261223-142504-write.RPF").c_str()), 0);
  ASSERT_EQ(symlink("gone", (dir / "20261223-142505-write.RPF").c_str()), 0);
  // Starts at -1 to show that a successful listing sets it to 0.
  int error = -1;
  const std::vector<ArchiveEntry> entries = ListArchive(dir.Path(), &error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Path, dir / "20261223-142501-read.RPF");
}

// Listing nothing from a folder that cannot be read would say that no copy
// is kept.
TEST(ArchiveTest, AFolderThatCannotBeReadIsAnError) {
  TempDir dir;
  dir.WriteFile("plain", "a file, not a folder");
  int error = -1;
  EXPECT_TRUE(ListArchive(dir / "plain", &error).empty());
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_TRUE(ListArchive(dir / "missing", &error).empty());
  EXPECT_EQ(error, 0);  // no copy kept yet
  dir.MakeDirectory("locked");
  dir.WriteFile("locked/20261223-142501-read.RPF", "");
  // The superuser may read any folder whatever its mode, so the folders are handed to an ordinary
  // user and the listing runs as that user.
  ASSERT_TRUE(GiveToOrdinaryUser(dir.Path()) && GiveToOrdinaryUser(dir / "locked"));
  // Mode 0300 lets the owner enter the folder and create files in it, but not list its names.
  ASSERT_EQ(chmod((dir / "locked").c_str(), 0300), 0);
  EXPECT_EQ(AsOrdinaryUser([&] {
              int err = 0;
              ListArchive(dir / "locked", &err);
              return err;
            }),
            EACCES);
}

TEST(ArchiveTest, ListingLinesCarryTheDscIdAndEndWithThePath) {
  TempDir dir;
  dir.WriteFile("20261223-142501-read.RPF", "");
  dir.WriteFile("20261223-150000-write.RPF", "");
  // The listing gets the id text by calling this function with each copy's path. The answer here
  // depends on the name alone, since the files are empty.
  const auto lines = ArchiveListing(ListArchive(dir.Path()), [](const std::string& path) {
    return path.find("write") != std::string::npos ? "3661234560" : "OFF";
  });
  ASSERT_EQ(lines.size(), 2u);
  // The kind is padded to 7 characters, the length of "unsaved", and the id to 10, with two blanks
  // after each: "read" is followed by 5 blanks and "OFF" by 9. The path has no fixed width and
  // stands last.
  EXPECT_EQ(lines[0],
            "2026-12-23 15:00:00  write    3661234560  " + (dir / "20261223-150000-write.RPF"));
  EXPECT_EQ(lines[1],
            "2026-12-23 14:25:01  read     OFF         " + (dir / "20261223-142501-read.RPF"));
}
