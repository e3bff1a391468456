// SPDX-License-Identifier: GPL-3.0-or-later
// The codec, the clone files and the clone link as a batch program uses
// them: this test program is linked without the curses terminal back end,
// so it builds only while none of them needs curses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/clone_file.h"
#include "core/clone_protocol.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "platform/services.h"
#include "radio/cell_entry.h"
#include "radio/cell_text.h"
#include "radio/menu_codes.h"
#include "tests/support/clone_frames.h"
#include "tests/support/fake_serial.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"

namespace {

class ScreenFreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Image = StandardImage();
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
  return FormatCell(Image, sheet, columnCode, row, width, true);
}

// A cell written through its rules is saved in a clone file, loaded back,
// sent to the transceiver and read from it again, unchanged throughout.
TEST_F(ScreenFreeTest, ACellWrittenGoesThroughFileAndLink) {
  ASSERT_TRUE(EnterCellText(Image, {CommonSheet, 110, 1, true}, "on").Stored);
  const std::string edited = Image.RadioImage;
  ASSERT_NE(Shown(CommonSheet, 110, 1), Shown(CommonSheet, 110, 2));

  TempDir dir;
  ASSERT_EQ(SaveCloneFile(Image, dir / "boat.RPF", ModelCode, ModelRevision), 0);
  Image = StandardImage();
  ASSERT_EQ(LoadCloneFile(Image, dir / "boat.RPF", ModelCode, ModelRevision), 0);
  EXPECT_EQ(Image.RadioImage, edited);

  ImageState image = Image;
  CloneRequest request{.Direction = CloneDirection::Write,
                       .ModelCode = ModelCode,
                       .ModelRevision = ModelRevision,
                       .Baud = CloneBaud,
                       .Device = "/dev/ttyTEST"};
  EXPECT_EQ(RunClone(request, image).Outcome, CloneOutcome::Done);
  EXPECT_EQ(Line.Sent, WriteSession(edited));

  FakeSerial radio{Clock};
  radio.Answer = {TransceiverAnswer(edited, 1, 32, true)};
  Services.Serial = &radio;
  image.RadioImage.assign(image.RadioImage.size(), '\0');
  request.Direction = CloneDirection::Read;
  EXPECT_EQ(RunClone(request, image).Outcome, CloneOutcome::Done);
  EXPECT_EQ(image.RadioImage, edited);
}

// Nothing in this process has loaded the curses library.
TEST_F(ScreenFreeTest, NoCursesLibraryIsLoaded) {
  std::ifstream maps("/proc/self/maps");
  ASSERT_TRUE(maps) << "/proc/self/maps cannot be read";
  std::string line;
  while (std::getline(maps, line)) EXPECT_EQ(line.find("libncurses"), std::string::npos) << line;
}

}  // namespace
