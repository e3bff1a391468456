// The codec, the clone files and the clone link as a batch program uses
// them: this test program is linked without the curses terminal back end,
// so it builds only while none of them needs curses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "L_RPF3/clone_file.h"
#include "L_RPF3/clone_protocol.h"
#include "L_RPF3/platform/services.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "RZ5270_R/cell_entry.h"
#include "RZ5270_R/cell_text.h"
#include "RZ5270_R/menu_codes.h"
#include "tests/support/clone_frames.h"
#include "tests/support/fake_serial.h"
#include "tests/support/temp_dir.h"

namespace {

class ScreenFreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetImageState();
    ResetConsole();
    ResetCloneLinkState();
    Services.Clock = &Clock;
    Services.Serial = &Line;
  }
  void TearDown() override { UseSystemServices(); }

  FakeClock Clock;
  FakeSerial Line{Clock};
};

std::string Shown(int sheet, int columnCode, int row) {
  int width = 0;
  return FormatCell(sheet, columnCode, row, width, true);
}

// A cell written through its rules is saved in a clone file, loaded back,
// sent to the transceiver and read from it again, unchanged throughout.
TEST_F(ScreenFreeTest, ACellWrittenGoesThroughFileAndLink) {
  ASSERT_TRUE(EnterCellText({CommonSheet, 110, 1, true}, "on").Stored);
  const std::string edited = Image.RadioImage;
  ASSERT_NE(Shown(CommonSheet, 110, 1), Shown(CommonSheet, 110, 2));

  TempDir dir;
  ASSERT_EQ(SaveCloneFile(dir / "boat.RPF", Program.ModelCode, Program.ModelRevision), 0);
  ResetImageState();
  ASSERT_EQ(LoadCloneFile(dir / "boat.RPF", Program.ModelCode, Program.ModelRevision), 0);
  EXPECT_EQ(Image.RadioImage, edited);

  std::string image = Image.RadioImage;
  CloneRequest request{.Direction = CloneDirection::Write,
                       .ModelCode = Program.ModelCode,
                       .ModelRevision = Program.ModelRevision,
                       .Baud = Program.CloneBaud,
                       .Device = "/dev/ttyTEST"};
  EXPECT_EQ(RunClone(request, image).Outcome, CloneOutcome::Done);
  EXPECT_EQ(Line.Sent, WriteSession(edited));

  FakeSerial radio{Clock};
  radio.Answer = {TransceiverAnswer(edited, 1, 32, true)};
  Services.Serial = &radio;
  image.assign(image.size(), '\0');
  request.Direction = CloneDirection::Read;
  EXPECT_EQ(RunClone(request, image).Outcome, CloneOutcome::Done);
  EXPECT_EQ(image, edited);
}

// Nothing in this process has loaded the curses library.
TEST_F(ScreenFreeTest, NoCursesLibraryIsLoaded) {
  std::ifstream maps("/proc/self/maps");
  ASSERT_TRUE(maps) << "/proc/self/maps cannot be read";
  std::string line;
  while (std::getline(maps, line)) EXPECT_EQ(line.find("libncurses"), std::string::npos) << line;
}

}  // namespace
