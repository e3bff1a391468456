// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "core/errors.h"
#include "tests/support/temp_dir.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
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
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// The printout as the program sends it, its failure as the program's error
// number: the printer gives system errors, which the program maps.
int PrintLines(const std::vector<std::string>& lines) {
  Printer& printer = SystemPrinter();
  int r = printer.Open();
  if (r) return ErrorFromErrno(r, Printing.Path);
  for (const auto& line : lines)
    if ((r = printer.WriteLine(line))) break;
  const int closed = printer.Close();
  const int error = r ? r : closed;
  return error ? ErrorFromErrno(error, Printing.Path) : 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each test starts from the state start-up gives with RZ5270_PRINTER as the
// test sets it, with the time limits short, and leaves the defaults behind.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("RZ5270_PRINTER"); }
  void TearDown() override {
    Printing = PrinterState{};
    unsetenv("RZ5270_PRINTER");
  }
  void StartWith(const std::string& variable) {
    setenv("RZ5270_PRINTER", variable.c_str(), 1);
    SetUpPrinter();
    Printing.IdleSeconds = 0.2;
    Printing.SpoolerSeconds = 0.2;
  }
  TempDir Dir;
};

TEST_F(PrinterTest, AppendsEachPrintoutWithLineFeeds) {
  Dir.WriteFile("printer.txt", "earlier\n");
  StartWith(Dir / "printer.txt");
  EXPECT_EQ(PrintLines({"+--+", "|a |", ""}), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "printer.txt"), "earlier\n+--+\n|a |\n\n");
}

TEST_F(PrinterTest, CreatesAMissingFile) {
  StartWith(Dir / "new.txt");
  EXPECT_EQ(PrintLines({"x"}), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "new.txt"), "x\n");
}

TEST_F(PrinterTest, ARelativePathStaysWhereTheProgramStarted) {
  Dir.MakeDirectory("elsewhere");
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  StartWith("printer.txt");
  EXPECT_EQ(Printing.Path, Dir / "printer.txt");
  ASSERT_EQ(chdir((Dir / "elsewhere").c_str()), 0);  // as the file dialog does
  EXPECT_EQ(PrintLines({"x"}), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "printer.txt"), "x\n");
  EXPECT_FALSE(FileExists(Dir / "elsewhere/printer.txt"));
}

TEST_F(PrinterTest, ReportsDeviceAndPathErrors) {
  StartWith("/dev/full");
  EXPECT_EQ(PrintLines({"x"}), 61);
  StartWith(Dir / "missing/printer.txt");
  EXPECT_EQ(PrintLines({"x"}), 76);
  // A pipe nobody reads: an error at once, not a program that waits.
  ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
  StartWith(Dir / "pipe");
  EXPECT_EQ(PrintLines({"x"}), 68);
}

// A FIFO with a reader (this test, through a read-write descriptor) whose
// buffer is already full, as when the reader has stopped reading.
class StalledFifoTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    ASSERT_EQ(mkfifo((Dir / "pipe").c_str(), 0600), 0);
    Reader = open((Dir / "pipe").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
    const std::string block(4096, 'f');
    while (write(Reader, block.data(), block.size()) > 0) {
    }
    while (write(Reader, "f", 1) > 0) {
    }
    StartWith(Dir / "pipe");
  }
  void TearDown() override {
    if (Reader >= 0) close(Reader);
    PrinterTest::TearDown();
  }
  int Reader = -1;
};

TEST_F(StalledFifoTest, NoByteTakenForTheIdleTimeIsADeviceTimeout) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PrintLines({"x"}), 24);
  EXPECT_GE(SecondsSince(start), 0.2);
  EXPECT_LT(SecondsSince(start), 5.0);
}

TEST_F(StalledFifoTest, AReaderThatWentAwayIsADeviceIOErrorNotSigpipe) {
  struct sigaction before {};
  sigaction(SIGPIPE, nullptr, &before);
  Printer& printer = SystemPrinter();
  ASSERT_EQ(printer.Open(), 0);
  close(Reader);
  Reader = -1;
  EXPECT_EQ(ErrorFromErrno(printer.WriteLine("x")), 57);  // this process is still here
  EXPECT_EQ(printer.Close(), 0);
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);  // only the printout ignores it
}

// The spooler is whatever "lp" the search path finds: a small script here.
class SpoolerTest : public PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    StartWith("");
  }
  void InstallLp(const std::string& body) {
    if (!FileExists(Dir / "bin")) Dir.MakeDirectory("bin");
    Dir.WriteFile("bin/lp", "#!/bin/sh\n" + body + "\n");
    chmod((Dir / "bin/lp").c_str(), 0755);
  }
};

TEST_F(SpoolerTest, FeedsTheLinesToLp) {
  InstallLp("/bin/cat > \"$LP_OUT\"; echo request id is lp-1");
  ScopedEnv path("PATH", Dir / "bin");
  ScopedEnv out("LP_OUT", Dir / "spooled.txt");
  EXPECT_EQ(PrintLines({"line 1", "line 2", ""}), 0);
  EXPECT_EQ(ReadWholeFile(Dir / "spooled.txt"), "line 1\nline 2\n\n");
}

// The program ignores SIGPIPE and SIGXFSZ; lp gets them at their defaults.
TEST_F(SpoolerTest, LpGetsSigpipeAndSigxfszAtTheirDefaults) {
  InstallLp(
      "ulimit -c 0; for s in PIPE XFSZ; do sh -c \"kill -s $s \\$\\$; echo $s\"; done > "
      "\"$LP_OUT\"; cat > /dev/null");
  ScopedEnv path("PATH", Dir / "bin:/usr/bin:/bin");
  ScopedEnv out("LP_OUT", Dir / "survivors");
  auto fileSize = std::signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(PrintLines({"x"}), 0);
  std::signal(SIGXFSZ, fileSize);
  ASSERT_TRUE(FileExists(Dir / "survivors"));
  EXPECT_EQ(ReadWholeFile(Dir / "survivors"), "");
}

TEST_F(SpoolerTest, ASpoolerThatFailsGives57) {
  InstallLp("/bin/cat > /dev/null; exit 3");
  ScopedEnv path("PATH", Dir / "bin");
  EXPECT_EQ(PrintLines({"x"}), 57);
}

TEST_F(SpoolerTest, ASpoolerThatStopsReadingGives57) {
  InstallLp("exit 0");
  ScopedEnv path("PATH", Dir / "bin");
  std::vector<std::string> many(20000, std::string(100, 'x'));
  EXPECT_EQ(PrintLines(many), 57);
}

TEST_F(SpoolerTest, ASpoolerThatHangsIsADeviceTimeout) {
  struct Case {
    const char* Lp;
    size_t Lines;
  } cases[] = {
      {"/bin/cat > /dev/null; exec /bin/sleep 30", 1},  // takes the lines, never ends
      {"exec /bin/sleep 30", 20000},                    // takes nothing, never ends
  };
  for (const Case& c : cases) {
    InstallLp(c.Lp);
    ScopedEnv path("PATH", Dir / "bin");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintLines(std::vector<std::string>(c.Lines, std::string(100, 'x'))), 24) << c.Lp;
    EXPECT_LT(SecondsSince(start), 5.0) << c.Lp;
  }
}

TEST_F(SpoolerTest, AMissingSpoolerGives68) {
  Dir.MakeDirectory("empty");
  ScopedEnv path("PATH", Dir / "empty");
  EXPECT_EQ(PrintLines({"x"}), 68);
}

}  // namespace
