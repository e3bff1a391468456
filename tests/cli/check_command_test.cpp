// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli check, run in the test process: a finding a line on standard
// output with its cell's CSV names, the counts of each image on standard
// error, the radio read on -p as an operand, and the status the worst
// operand earns.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "radio/cell_entry.h"
#include "radio/finish_image.h"
#include "radio/memory_map.h"
#include "radio/sheet_codes.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_line_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr const char* DscIdOff =
    "warning: COMMON,DSC ID,VALUE: OFF: the radio cannot identify itself in a DSC call; enter "
    "the vessel's MMSI followed by 0\n";
constexpr const char* VoiceOn70 =
    "error: USA CHANNEL,70,Tx INH: clear: voice may be sent on channel 70, the DSC channel; Tx "
    "INH must be I\n";

class CheckCommandTest : public CloneLineFixture {
 protected:
  void SetUp() override {
    CloneLineFixture::SetUp();
    setenv("RZ5270_ARCHIVE", Archive.Path().c_str(), 1);
    Plan = StandardImage();
    ASSERT_EQ(LoadCloneFile(Plan, RZ5270_BUILD_DIR "/R40_USA.INI", "1542", "0001"), 0);
    ASSERT_EQ(SaveCloneFile(Plan, Usa(), "1542", "0001"), 0);
    ImageState voice = Plan;
    ASSERT_TRUE(EnterCellText(voice, {UsaChannelSheet, TxInhibitColumn + 6, 20, true}, "").Stored);
    ASSERT_EQ(SaveCloneFile(voice, Voice(), "1542", "0001"), 0);
  }
  int Check(std::vector<std::string> args) {
    Out.str("");
    Err.str("");
    args.insert(args.begin(), "check");
    return RunCli(args, Out, Err);
  }
  std::string Usa() const { return Files / "usa.rpf"; }
  std::string Voice() const { return Files / "voice.rpf"; }

  ImageState Plan;
  TempDir Archive, Files;
  std::ostringstream Out, Err;
};

TEST_F(CheckCommandTest, EachImageGetsItsFindingsAndItsCounts) {
  EXPECT_EQ(Check({Usa(), Voice()}), 1);
  EXPECT_EQ(Out.str(),
            Usa() + ": " + DscIdOff + Voice() + ": " + DscIdOff + Voice() + ": " + VoiceOn70);
  EXPECT_EQ(Err.str(), Usa() + ": 0 errors, 1 warning\n" + Voice() + ": 1 error, 1 warning\n");
}

// The status is the worst any operand earned: a radio that failed (4), a
// file that could not be read (3), an image with an error (1); an operand
// that cannot be had gets its message and no counts.
TEST_F(CheckCommandTest, TheStatusIsTheWorstOperandsAndTheRadioIsAnOperand) {
  FinishImage(Plan);
  const std::string missing = Files / "missing.rpf";
  const std::string usa = Usa() + ": " + DscIdOff, radio = std::string("radio: ") + DscIdOff,
                    voice = Voice() + ": " + DscIdOff + Voice() + ": " + VoiceOn70;
  struct Case {
    const char* Name;
    bool RadioAnswers;
    std::vector<std::string> Operands;
    int Status;
    std::string Out;
    std::vector<std::string> CountLines;
  } cases[] = {
      {"warnings only", true, {Usa()}, 0, usa, {Usa() + ": 0 errors, 1 warning"}},
      {"the radio", true, {"radio"}, 0, radio, {"radio: 0 errors, 1 warning"}},
      {"an error",
       true,
       {Voice(), "radio"},
       1,
       voice + radio,
       {Voice() + ": 1 error, 1 warning", "radio: 0 errors, 1 warning"}},
      {"a missing file", true, {missing, Voice()}, 3, voice, {Voice() + ": 1 error, 1 warning"}},
      {"a radio that does not answer",
       false,
       {"radio", missing, Usa()},
       4,
       usa,
       {Usa() + ": 0 errors, 1 warning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Line.Sent.clear();  // the answer comes after the first request's echo
    Line.Answer = {c.RadioAnswers ? TransceiverAnswer(Plan.RadioImage, 1, 32, true) : ""};
    std::vector<std::string> args = {"-p", "/dev/fake"};
    args.insert(args.end(), c.Operands.begin(), c.Operands.end());
    EXPECT_EQ(Check(args), c.Status) << Err.str();
    EXPECT_EQ(Out.str(), c.Out);
    std::string counts;
    for (const std::string& line : c.CountLines) counts += line + "\n";
    const std::string err = Err.str();
    EXPECT_TRUE(err.ends_with(counts)) << err;
    if (c.Status >= 3) {
      EXPECT_NE(err.find(c.Status == 3 ? missing + ": no such file" : "no answer from the radio"),
                std::string::npos)
          << err;
    }
  }
}
}  // namespace
