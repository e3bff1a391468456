// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "core/clone_file.h"
#include "core/radio_image.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"

namespace {
// Sets or (nullptr) unsets an environment variable for one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

std::string Name(std::time_t when, long offset, int sequence, ArchiveKind kind) {
  char name[64];
  if (!ArchiveName(name, sizeof name, when, offset, sequence, kind)) return "(too small)";
  return name;
}

constexpr std::time_t ChristmasEve = 1798035901;  // 2026-12-23 14:25:01 UTC

ImageState SampleImage() {
  Image = StandardImage();
  ImageState image = Image;
  for (size_t i = 0; i < image.RadioImage.size(); ++i)
    image.RadioImage[i] = static_cast<char>(i * 7);
  return image;
}
}  // namespace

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
  char small[24];  // one short of "20261223-142501-read.RPF"
  EXPECT_FALSE(ArchiveName(small, sizeof small, ChristmasEve, 0, 1, ArchiveKind::Read));
  EXPECT_FALSE(ArchiveName(small, sizeof small, ChristmasEve, 0, 0, ArchiveKind::Read));
}

TEST(ArchiveTest, FolderFromTheEnvironment) {
  TempDir dir;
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
    ScopedVariable archive("RZ5270_ARCHIVE", c.Archive), xdg("XDG_DATA_HOME", c.Xdg),
        home("HOME", c.Home);
    const ArchivePlace place = FindArchive();
    EXPECT_EQ(place.Off, c.Off) << c.Directory;
    EXPECT_EQ(place.Directory, c.Directory);
  }
}

TEST(ArchiveTest, PrepareMakesPrivateFoldersOrSaysWhyNot) {
  TempDir dir;
  {
    ScopedVariable archive("RZ5270_ARCHIVE", nullptr), xdg("XDG_DATA_HOME", dir.Path().c_str());
    const ArchivePlace place = PrepareArchive();
    EXPECT_EQ(place.Directory, dir.Path() + "/rz5270/archive");
    struct stat info {};
    ASSERT_EQ(stat(place.Directory.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  dir.WriteFile("plain", "a file, not a folder");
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
  EXPECT_EQ(ArchiveImage(place, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", first), "");
  EXPECT_EQ(ArchiveImage(place, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", second),
            "");
  EXPECT_EQ(ArchiveImage(place, image, ArchiveKind::Write, ChristmasEve, "1542", "0001", third),
            "");
  char name[64];
  ASSERT_TRUE(ArchiveName(name, sizeof name, ChristmasEve, 0, 1, ArchiveKind::Read));
  const std::string stamp = std::string(name).substr(0, 15);  // in this zone
  EXPECT_EQ(first, dir / (stamp + "-read.RPF"));
  EXPECT_EQ(second, dir / (stamp + "-2-read.RPF"));
  EXPECT_EQ(third, dir / (stamp + "-write.RPF"));
  EXPECT_EQ(ReadWholeFile(first), CloneFileText(image, "1542", "0001"));
  EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
}

TEST(ArchiveTest, AFailedCopyLeavesNothingAndSaysWhy) {
  TempDir dir;
  const ImageState image = SampleImage();
  std::string path = "stale";
  const ArchivePlace missing{false, dir / "gone", ""};
  const std::string reason =
      ArchiveImage(missing, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", path);
  EXPECT_NE(reason.find(dir / "gone/"), std::string::npos) << reason;
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  EXPECT_EQ(path, "");
  const ArchivePlace unknown{false, "", "no home folder"};
  EXPECT_EQ(ArchiveImage(unknown, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", path),
            "no home folder");
  const ArchivePlace off{true, "", ""};
  EXPECT_EQ(ArchiveImage(off, image, ArchiveKind::Read, ChristmasEve, "1542", "0001", path), "");
  EXPECT_EQ(path, "");
}

TEST(ArchiveTest, ListingIsNewestFirstAndSkipsOtherFiles) {
  TempDir dir;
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

TEST(ArchiveTest, ListingLinesCarryTheDscIdAndEndWithThePath) {
  TempDir dir;
  dir.WriteFile("20261223-142501-read.RPF", "");
  dir.WriteFile("20261223-150000-write.RPF", "");
  const auto lines = ArchiveListing(dir.Path(), [](const std::string& path) {
    return path.find("write") != std::string::npos ? "3661234560" : "OFF";
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "2026-12-23 15:00:00  write    3661234560  " + (dir / "20261223-150000-write.RPF"));
  EXPECT_EQ(lines[1],
            "2026-12-23 14:25:01  read     OFF         " + (dir / "20261223-142501-read.RPF"));
}
