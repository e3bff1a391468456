// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unsaved_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/errors.h"
#include "tests/support/temp_dir.h"

namespace {
const std::string Loaded = "15420001\r\n0000105A69\r\n";
const std::string Edited = "15420001\r\n0000105A6A\r\n";
const std::string Boat = "/boats/boat.rpf";

class UnsavedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetErrorState(); }
  // Prepared for archive (FindArchive's form: not made yet), the image
  // loaded as Loaded.
  void Prepare(const std::string& archive, bool off = false, const std::string& problem = "") {
    PrepareUnsavedCopy(ArchivePlace{off, archive, problem});
    TakeUnsavedBaseline(Loaded);
  }
  std::vector<std::string> Copies(const std::string& archive) {
    std::vector<std::string> paths;
    for (const ArchiveEntry& entry : ListArchive(archive)) {
      EXPECT_EQ(entry.Kind, "unsaved");
      paths.push_back(entry.Path);
    }
    return paths;
  }
  TempDir Dir;
};

// Only bytes that differ from the baseline are unsaved; the last text
// published counts.
TEST_F(UnsavedCopyTest, OnlyADifferenceFromTheBaselineIsKept) {
  const struct {
    const char* Name;
    std::vector<std::string> Published;
    bool Unsaved;
  } cases[] = {
      {"nothing published", {}, false},
      {"the same bytes again", {Loaded}, false},
      {"an edit", {Edited}, true},
      {"an edit undone", {Edited, Loaded}, false},
      {"an edit after one undone", {Edited, Loaded, Edited}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string archive = Dir / c.Name;
    Prepare(archive);
    for (const std::string& text : c.Published) PublishUnsavedText(text, Boat);
    EXPECT_EQ(HasUnsavedChanges(), c.Unsaved);
    const std::string line = KeepUnsavedCopy();
    const std::vector<std::string> copies = Copies(archive);
    ASSERT_EQ(copies.size(), c.Unsaved ? 1u : 0u);
    if (!c.Unsaved) {
      EXPECT_EQ(line, "");
      EXPECT_FALSE(FileExists(archive));  // no folder made for nothing
      continue;
    }
    EXPECT_EQ(ReadWholeFile(copies[0]), Edited);
    EXPECT_EQ(line, "rz5270: unsaved changes to /boats/boat.rpf kept in " + copies[0] + "\n");
  }
}

TEST_F(UnsavedCopyTest, ABaselineAfterAnEditLeavesNothingUnsaved) {
  Prepare(Dir / "archive");
  PublishUnsavedText(Edited, Boat);
  TakeUnsavedBaseline(Edited);  // saved
  EXPECT_FALSE(HasUnsavedChanges());
  EXPECT_STREQ(KeepUnsavedCopy(), "");
}

TEST_F(UnsavedCopyTest, MakesTheFoldersPrivateAndKeepsOnceOnly) {
  const std::string archive = Dir / "data/rz5270/archive";
  Prepare(archive);
  PublishUnsavedText(Edited, Boat);
  EXPECT_NE(std::string(KeepUnsavedCopy()), "");
  EXPECT_STREQ(KeepUnsavedCopy(), "");  // a second signal while ending
  ASSERT_EQ(Copies(archive).size(), 1u);
  for (const char* folder : {"/data", "/data/rz5270", "/data/rz5270/archive"}) {
    struct stat info {};
    ASSERT_EQ(stat((Dir.Path() + folder).c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  // Another run in the same second gets a name of its own.
  Prepare(archive);
  PublishUnsavedText(Loaded + "x", Boat);
  EXPECT_NE(std::string(KeepUnsavedCopy()), "");
  const std::vector<std::string> copies = Copies(archive);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(ReadWholeFile(copies[0]), ReadWholeFile(copies[1]));
}

TEST_F(UnsavedCopyTest, TheFileNamedIsTheOneEditedAtTheLastChange) {
  Prepare(Dir / "archive");
  PublishUnsavedText(Loaded + "x", "/boats/other.rpf");
  PublishUnsavedText(Edited, Boat);
  const std::string line = KeepUnsavedCopy();
  EXPECT_EQ(line.rfind("rz5270: unsaved changes to /boats/boat.rpf kept in ", 0), 0u) << line;
}

// A file name picked from a folder reaches the terminal without its controls.
TEST_F(UnsavedCopyTest, TheLineShowsControlsInTheFileNameAsHex) {
  Prepare(Dir / "archive");
  PublishUnsavedText(Edited,
                     "/boats/\x1B]0;owned\x07"
                     "boat.rpf");
  const std::string line = KeepUnsavedCopy();
  EXPECT_EQ(line.rfind("rz5270: unsaved changes to /boats/\\x1B]0;owned\\x07boat.rpf kept in ", 0),
            0u)
      << line;
}

// The reason is the same whether the program goes on or ends.
TEST_F(UnsavedCopyTest, ACopyThatCannotBeKeptIsSaidAndOffSaysNothing) {
  Dir.WriteFile("plain", "not a folder");
  const struct {
    const char* Name;
    std::string Archive;
    bool Off;
    std::string Problem;
    std::string Reason;  // "" for none
  } cases[] = {
      {"a file in the way", Dir / "plain/archive", false, "",
       "cannot make the archive folder " + (Dir / "plain/archive") + ": " + std::strerror(ENOTDIR)},
      {"no folder known", "", false, "no home folder to keep the archive in",
       "no home folder to keep the archive in"},
      {"off", "", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Archive, c.Off, c.Problem);
    PublishUnsavedText(Edited, Boat);
    EXPECT_EQ(KeepUnsavedCopyNow(), c.Reason);
    EXPECT_EQ(
        KeepUnsavedCopy(),
        c.Reason.empty() ? "" : "rz5270: unsaved changes could not be kept: " + c.Reason + "\n");
  }
}

// While the program goes on (a Load or a read replaces the edits) a copy
// is kept each time it is asked for, and the end of the program still
// keeps its own.
TEST_F(UnsavedCopyTest, ACopyWhileTheProgramGoesOnIsKeptEachTime) {
  const std::string archive = Dir / "archive";
  Prepare(archive);
  EXPECT_EQ(KeepUnsavedCopyNow(), "");  // nothing unsaved
  EXPECT_FALSE(FileExists(archive));
  PublishUnsavedText(Edited, Boat);
  EXPECT_EQ(KeepUnsavedCopyNow(), "");
  PublishUnsavedText(Loaded + "x", Boat);
  EXPECT_EQ(KeepUnsavedCopyNow(), "");
  std::vector<std::string> copies = Copies(archive);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(ReadWholeFile(copies[1]), Edited);  // the older
  EXPECT_EQ(ReadWholeFile(copies[0]), Loaded + "x");
  EXPECT_TRUE(HasUnsavedChanges());
  EXPECT_NE(std::string(KeepUnsavedCopy()), "");
  EXPECT_EQ(Copies(archive).size(), 3u);
}

}  // namespace
