// SPDX-License-Identifier: GPL-3.0-or-later
// The clone protocol fed random and mutated byte streams: whatever arrives,
// a transfer ends in 0, 1 or 77, never hangs, and changes the image only by
// a read that succeeded, which then holds the whole memory.
#include <random>

#include "core/clone_protocol.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_line_fixture.h"
#include "tui/clone_console.h"
#include "tui/program_state.h"

namespace {
// Bytes that mean something on the line turn up often in random streams.
const std::string Telling =
    "\xFE\xFD\xEE\xEF\xE2\xE3\xE4\xE5\x10\x00"
    "0123456789ABCDEFabcdef";

class CloneFuzzTest : public CloneLineFixture {
 protected:
  void SetUp() override {
    CloneLineFixture::SetUp();
    for (size_t i = 0; i < Memory.size(); ++i) Memory[i] = static_cast<char>(i * 13 + 5);
  }

  char RandomByte() {
    if (Random() % 2) return Telling[Random() % Telling.size()];
    return static_cast<char>(Random() % 256);
  }

  std::string RandomStream() {
    std::string s(Random() % 400, '\0');
    for (char& c : s) c = RandomByte();
    return s;
  }

  // A valid stream with a few changes: bytes changed, inserted, dropped,
  // runs repeated, the end cut off.
  std::string Mutated(std::string s) {
    int changes = 1 + static_cast<int>(Random() % 4);
    for (int i = 0; i < changes && !s.empty(); ++i) {
      size_t at = Random() % s.size();
      switch (Random() % 5) {
        case 0:
          s[at] = RandomByte();
          break;
        case 1:
          s.insert(at, 1, RandomByte());
          break;
        case 2:
          s.erase(at, 1 + Random() % 3);
          break;
        case 3:
          s.insert(at, s.substr(at, 1 + Random() % 60));
          break;
        case 4:
          s.resize(at);
          break;
      }
    }
    return s;
  }

  // Hands the stream over in chunks of random size.
  void Deliver(const std::string& s) {
    Line.Answer.clear();
    for (size_t at = 0; at < s.size();) {
      size_t n = 1 + Random() % 120;
      Line.Answer.push_back(s.substr(at, n));
      at += n;
    }
  }

  // Runs one transfer and checks how it ended.
  void RunCase(int direction, int round) {
    Line.Sent.clear();
    Line.Chunks.clear();
    Line.Opens = Line.Closes = 0;
    Term.Keys.clear();
    if (Random() % 8 == 0) {
      Term.Type(std::vector<std::string>(Random() % 60, ""));
      Term.Type({Key::Esc});
    }
    const std::string before = Program.Image.RadioImage;
    double start = Clock.Now;
    int result = RunConsoleClone(direction);
    ASSERT_TRUE(result == 0 || result == 1 || result == 77) << "round " << round << ": " << result;
    ASSERT_EQ(Errors.LastError, result);
    ASSERT_EQ(Program.Image.RadioImage.size(), 512u);
    if (direction == CloneDirection::Write || result != 0) {
      ASSERT_EQ(Program.Image.RadioImage, before) << "round " << round;
    } else {
      ASSERT_EQ(Program.Image.RadioImage, Memory) << "round " << round;
    }
    if (result == 1) {
      ASSERT_EQ(direction, CloneDirection::Read);
    }
    ASSERT_EQ(Line.Closes, 1);
    // The time-out counts from the request; an Esc may come before it.
    const double sent = Line.Sent.empty() ? start : Line.FirstSentAt;
    ASSERT_LT(Clock.Now - sent, 2.1) << "round " << round << ": waited past the time-out";
  }

  std::string Memory = std::string(512, '\0');
  std::mt19937 Random{0};
};

TEST_F(CloneFuzzTest, RandomStreams) {
  Random.seed(5270);
  for (int round = 0; round < 3000; ++round) {
    Line.Echo = Random() % 2;
    Deliver(RandomStream());
    RunCase(Random() % 2 ? CloneDirection::Read : CloneDirection::Write, round);
  }
}

TEST_F(CloneFuzzTest, MutatedReads) {
  Random.seed(40);
  const std::string answer = TransceiverAnswer(Memory, 1, 32, true);
  int succeeded = 0;
  for (int round = 0; round < 4000; ++round) {
    Line.Echo = true;
    Deliver(Mutated(answer));
    RunCase(CloneDirection::Read, round);
    if (Errors.LastError == 0) ++succeeded;
    Program.Image = StandardImage();
  }
  EXPECT_GT(succeeded, 0) << "some mutations leave a valid read (a cut after the end)";
}

TEST_F(CloneFuzzTest, MutatedEchoesWhileWriting) {
  Random.seed(1200);
  Program.Image.RadioImage = Memory;
  const std::string echo = WriteSession(Memory);
  for (int round = 0; round < 4000; ++round) {
    Line.Echo = false;
    Deliver(Mutated(echo));
    RunCase(CloneDirection::Write, round);
  }
}
}  // namespace
