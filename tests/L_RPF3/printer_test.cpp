/*
 * Sends lines through the active printer and checks both the output and the error code.
 * RZ5270_PRINTER names a file to append to; when it is unset, the lines go to the "lp" program
 * found on the search path. Both ways are used in the same order: open, write line by line, close.
 */
#include "L_RPF3/platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before setenv can invalidate it. had_ keeps a variable that was unset
  // apart from one that was empty.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not a copy: the text must outlive this object, as the string literals passed here do.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Returns the first error. A failed Open ends it without Close, but after a failed write Close is
// still called, and its own error counts only if the writes went well.
int PrintLines(const std::vector<std::string>& lines) {
  Printer& printer = ActivePrinter();
  int r = printer.Open();
  if (r) return r;
  for (const auto& line : lines)
    if ((r = printer.WriteLine(line))) break;
  int closed = printer.Close();
  return r ? r : closed;
}

TEST(FilePrinterTest, AppendsEachPrintoutWithLineFeeds) {
  TempDir dir;
  dir.WriteFile("printer.txt", "earlier\n");
  ScopedEnv printer("RZ5270_PRINTER", dir / "printer.txt");
  EXPECT_EQ(PrintLines({"+--+", "|a |", ""}), 0);
  EXPECT_EQ(ReadWholeFile(dir / "printer.txt"), "earlier\n+--+\n|a |\n\n");
}

TEST(FilePrinterTest, CreatesAMissingFile) {
  TempDir dir;
  ScopedEnv printer("RZ5270_PRINTER", dir / "new.txt");
  EXPECT_EQ(PrintLines({"x"}), 0);
  EXPECT_EQ(ReadWholeFile(dir / "new.txt"), "x\n");
}

TEST(FilePrinterTest, ReportsDeviceAndPathErrors) {
  TempDir dir;
  {
    // On Linux every write to this device fails as if the disk were full, although opening it
    // succeeds.
    ScopedEnv printer("RZ5270_PRINTER", "/dev/full");
    EXPECT_EQ(PrintLines({"x"}), 61);
  }
  {
    ScopedEnv printer("RZ5270_PRINTER", dir / "missing/printer.txt");
    EXPECT_EQ(PrintLines({"x"}), 76);
  }
  {
    // A pipe nobody reads: an error at once, not a program that waits.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    ScopedEnv printer("RZ5270_PRINTER", dir / "pipe");
    EXPECT_EQ(PrintLines({"x"}), 68);
  }
}

// The spooler is whatever "lp" the search path finds: a small script here.
class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("RZ5270_PRINTER"); }
  // The scripts call cat by its full path because PATH then holds only this directory. Without the
  // execute permission lp could not be started.
  void InstallLp(const std::string& body) {
    dir.MakeDirectory("bin");
    dir.WriteFile("bin/lp", "#!/bin/sh\n" + body + "\n");
    chmod((dir / "bin/lp").c_str(), 0755);
  }
  TempDir dir;
};

TEST_F(SpoolerTest, FeedsTheLinesToLp) {
  InstallLp("/bin/cat > \"$LP_OUT\"; echo request id is lp-1");
  ScopedEnv path("PATH", dir / "bin");
  ScopedEnv out("LP_OUT", dir / "spooled.txt");
  EXPECT_EQ(PrintLines({"line 1", "line 2", ""}), 0);
  EXPECT_EQ(ReadWholeFile(dir / "spooled.txt"), "line 1\nline 2\n\n");
}

// This lp takes all its input first, so its failure shows only in the exit status, after the
// printer has been closed.
TEST_F(SpoolerTest, ASpoolerThatFailsGives57) {
  InstallLp("/bin/cat > /dev/null; exit 3");
  ScopedEnv path("PATH", dir / "bin");
  EXPECT_EQ(PrintLines({"x"}), 57);
}

TEST_F(SpoolerTest, ASpoolerThatStopsReadingGives57) {
  InstallLp("exit 0");
  ScopedEnv path("PATH", dir / "bin");
  // About two million bytes, far more than a pipe holds, so writing goes on after the reader has
  // gone. The exit status is 0; the lost lines alone must give the error.
  std::vector<std::string> many(20000, std::string(100, 'x'));
  EXPECT_EQ(PrintLines(many), 57);
}

TEST_F(SpoolerTest, AMissingSpoolerGives68) {
  dir.MakeDirectory("empty");
  ScopedEnv path("PATH", dir / "empty");
  EXPECT_EQ(PrintLines({"x"}), 68);
}

}  // namespace
