// The commands at the ends of the menus, reached through the dispatcher as
// the user reaches them: where the path goes afterwards and what they leave.
#include "RZ5270/menu_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "L_RPF3/screen.h"
#include "tests/support/menu_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own and sends printouts to a file there, so that no spooler
// is started.
class MenuCommandTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dir = fs::temp_directory_path() /
          ("rz5270_menu_commands_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The name is made from the process number and the test name, so a directory left by an
    // earlier process with the same number may still exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("RZ5270_PRINTER", (dir / "printer.txt").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("RZ5270_PRINTER");
    // Cleared here and not in the test that sets it, so it does not outlast a test that ends
    // early.
    unsetenv("RZ5270_COM1");
    fs::remove_all(dir);
    MenuTest::TearDown();
  }
  fs::path dir;
};

// The path holds sheet 68 with the Print menu, code 40, open. Printing leaves it unchanged; the
// two Esc keys then lead back to the bare sheet.
TEST_F(MenuCommandTest, PrintCurrentKeepsThePrintBoxOpen) {
  Program.MenuPath = "680040";
  term.Type({"C"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "680040");
  EXPECT_EQ(MenuTables.Print.Selection, 1);
  EXPECT_EQ(ScreenText(4, 32, 40), " Current ");
  EXPECT_EQ(ScreenAttr(4, 32), 0x70);
  term.Type({Keys::Esc, Keys::Esc});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "68");
}

TEST_F(MenuCommandTest, FailedReadFromRadioGoesBackToARebuiltSheet) {
  // The directory was just made empty, so the port cannot be opened and the read fails at once.
  setenv("RZ5270_COM1", (dir / "no-such-port").c_str(), 1);
  Program.MenuPath = "610030";
  term.Type({"T"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "61");
  EXPECT_EQ(Dispatcher.OldPath, "");
  EXPECT_EQ(Program.LastError, 77);
}

}  // namespace
