// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/unsaved_edits.h"

#include "core/archive.h"
#include "core/clone_file.h"
#include "core/transceiver_model.h"
#include "core/unsaved_copy.h"
#include "radio/finish_image.h"
#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
// Checks that unsaved changes are judged on the image as finishing would leave it, the same bytes
// that Save writes. The fixture fills the image with a running pattern, so finishing has something
// to change. The tests then compare the clone file text, or mark the image as kept, alter one
// nibble and ask again.
class UnsavedEditsTest : public CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    for (size_t i = 0; i < Image.RadioImage.size(); ++i)
      Image.RadioImage[i] = static_cast<char>(i * 13);
    // Never kept: the archive is off.
    PrepareUnsavedCopy(ArchivePlace{true, "", ""});
  }
};

TEST_F(UnsavedEditsTest, TheTextIsWhatSaveWritesAndTheImageStaysAsItWas) {
  const std::string edited = Image.RadioImage;
  // Must be taken before FinishImage, which changes the image in place.
  const std::string text = FinishedCloneFileText(Image);
  EXPECT_EQ(Image.RadioImage, edited);
  FinishImage(Image);
  ASSERT_NE(Image.RadioImage, edited) << "the sample must be one that finishing changes";
  EXPECT_EQ(text, CloneFileText(Image, ModelCode, ModelRevision));
}

// Unsaved means the finished bytes differ: what finishing overwrites is no
// change, and neither is the finishing itself (Save cancelled, a write).
TEST_F(UnsavedEditsTest, OnlyChangesThatFinishingKeepsAreUnsaved) {
  const struct {
    const char* Name;
    int Nibble;
    int Value;
    bool Unsaved;
  } cases[] = {
      {"the fixed start of the image", 0x000, 0, false},
      {"a derived channel 16 record", 0x1A2, 3, false},
      {"a memory channel", 0x040, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Makes the present image the new baseline, so no case inherits the change made by the one
    // before it.
    MarkImageKept(Image);
    FinishImage(Image);
    NoteImageChanged(Image, "boat.rpf");
    EXPECT_FALSE(HasUnsavedChanges());
    // One nibble is enough: the pattern gives byte 0x20 the value 32 * 13 = 416, cut to 0xA0, so
    // nibble 0x040 goes from 10 to 7.
    Put(c.Nibble, {c.Value});
    NoteImageChanged(Image, "boat.rpf");
    EXPECT_EQ(HasUnsavedChanges(), c.Unsaved);
  }
}
}  // namespace
