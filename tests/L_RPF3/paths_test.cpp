#include "L_RPF3/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {
struct SplitCase {
  std::string path, directory, name;
};

TEST(SplitPathTest, SplitsDirectoryAndName) {
  const SplitCase cases[] = {
      {"", "", "*.*"},
      {"   ", "", "*.*"},
      {"/", "/", "*.*"},
      {"\\", "/", "*.*"},
      {"X.RPF", "", "X.RPF"},
      {"  X.RPF  ", "", "X.RPF"},
      {"/DIR/X.RPF", "/DIR/", "X.RPF"},
      {"\\DIR\\X.RPF", "/DIR/", "X.RPF"},
      {"../DATA/MYFILE", "../DATA/", "MYFILE"},
      {"..\\DATA\\MYFILE", "../DATA/", "MYFILE"},
      {"/DIR/SUB/", "/DIR/SUB/", "*.*"},
      {"/DIR/*.RPF", "/DIR/", "*.RPF"},
      {"DATA.V2/FILE", "DATA.V2/", "FILE"},
      {"C:", "", "C:"},  // no drive letters: just a name
  };
  for (const auto& c : cases) {
    std::string directory, name;
    SplitPath(c.path, directory, name);
    EXPECT_EQ(directory, c.directory) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(JoinPathTest, AddsOneSlashExceptAtTheRoot) {
  EXPECT_EQ(JoinPath("/DIR", "X.RPF"), "/DIR/X.RPF");
  EXPECT_EQ(JoinPath("/", "*.RPF"), "/*.RPF");
  EXPECT_EQ(JoinPath("/A/B", "*.*"), "/A/B/*.*");
}

class ResolvePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.MakeDirectory("Data");
    dir.WriteFile("Data/myfile.rpf", "x");
    dir.WriteFile("Data/two.RPF", "upper");
    dir.WriteFile("Data/Two.rpf", "mixed");
    dir.WriteFile("Data/EXACT.RPF", "a");
    dir.WriteFile("Data/exact.rpf", "b");
  }
  TempDir dir;
};

TEST_F(ResolvePathTest, ResolvesEachComponentIgnoringCase) {
  const std::string root = dir.Path();
  struct Case {
    std::string written, resolved;
  } cases[] = {
      {"/DATA/MYFILE.RPF", "/Data/myfile.rpf"},
      {"/data/MyFile.Rpf", "/Data/myfile.rpf"},
      // several equal ignoring case: the first in byte order
      {"/Data/TWO.rpf", "/Data/Two.rpf"},
      // the exact name wins over other spellings
      {"/Data/exact.rpf", "/Data/exact.rpf"},
      {"/Data/EXACT.RPF", "/Data/EXACT.RPF"},
      // nothing matches: as written from there on
      {"/DATA/NEW.RPF", "/Data/NEW.RPF"},
      {"/NOPE/MYFILE.RPF", "/NOPE/MYFILE.RPF"},
      {"/DATA/../DATA/MYFILE.RPF", "/Data/../Data/myfile.rpf"},
      {"/DATA/", "/Data/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolvePath(root + c.written), root + c.resolved) << c.written;
}

TEST_F(ResolvePathTest, RelativePathsStartFromTheCurrentDirectory) {
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  EXPECT_EQ(ResolvePath("DATA/MYFILE.RPF"), "Data/myfile.rpf");
  EXPECT_EQ(ResolvePath("new.rpf"), "new.rpf");
  EXPECT_EQ(ResolvePath(""), "");
}
}  // namespace
