// SPDX-License-Identifier: GPL-3.0-or-later
// The history at the level of the image, without a screen.
#include "tui/edit_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/radio_image.h"

namespace {

// An image whose first two bytes count the steps that made it.
ImageState ImageNumber(int n) {
  ImageState image = StandardImage();
  image.RadioImage[0] = static_cast<char>(n % 256);
  image.RadioImage[1] = static_cast<char>(n / 256);
  return image;
}

int NumberOf(const ImageState& image) {
  return static_cast<unsigned char>(image.RadioImage[0]) +
         256 * static_cast<unsigned char>(image.RadioImage[1]);
}

// An edit from image n to image n + 1, made on row n of the COMMON sheet.
HistoryStep EditStep(int n) {
  HistoryStep step;
  step.Before = ImageNumber(n);
  step.After = ImageNumber(n + 1);
  step.Place = {68, n, 1};
  return step;
}

ImageOwner Owner(const std::string& file) {
  return {file, "/boats/" + file, true, "baseline of " + file};
}

// The history as the user makes it: each step from the image the last
// one left; undo and redo hand on the image they bring back.
class HistoryTest : public ::testing::Test {
 protected:
  void Edit() { RecordStep(History, EditStep(Now++)); }
  // Undo or redo; the number of the image it brings back, -1 for none.
  int Step(bool redo) {
    const ImageState now = ImageNumber(Now);
    const HistoryStep* step = redo ? RedoStep(History, now, {}) : UndoStep(History, now, {});
    if (!step) return -1;
    Now = NumberOf(redo ? step->After : step->Before);
    return Now;
  }
  EditHistory History;
  int Now = 0;
};

// Each key brings back the image of the step before (undo) or after
// (redo); a new step clears what could be redone.
TEST_F(HistoryTest, StepsAreUndoneAndRedoneInOrder) {
  const struct {
    const char* Keys;  // e: an edit, z: undo, y: redo
    std::vector<int> Images;
  } cases[] = {
      {"z", {-1}},
      {"y", {-1}},
      {"ez", {0}},
      {"ezy", {0, 1}},
      {"eeezzz", {2, 1, 0}},
      {"eeezzzz", {2, 1, 0, -1}},
      {"eezzyyy", {1, 0, 1, 2, -1}},
      {"eezey", {1, -1}},     // the new edit cleared the redo
      {"eezezz", {1, 1, 0}},  // and undo goes back through it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keys);
    History = {};
    Now = 0;
    std::vector<int> images;
    for (const char* key = c.Keys; *key; ++key)
      if (*key == 'e')
        Edit();
      else
        images.push_back(Step(*key == 'y'));
    EXPECT_EQ(images, c.Images);
  }
}

TEST_F(HistoryTest, KeepsTheLastThousandSteps) {
  for (int i = 0; i < 1200; ++i) Edit();
  EXPECT_EQ(History.Steps.size(), HistoryLimit);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Step(false), 1199 - i);
  EXPECT_EQ(Now, 200);  // the oldest 200 steps are gone
  EXPECT_EQ(Step(false), -1);
  EXPECT_EQ(Now, 200);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Step(true), 201 + i);
  EXPECT_EQ(Step(true), -1);
}

// What happened after a step without being one (a repair made by showing a
// row, a Save's finishing, a file saved under a new name) belongs to it:
// redo brings back the image as undo found it, and undo after a redo the
// image as redo found it.
TEST(HistoryStepTest, ChangesAfterAStepBelongToIt) {
  EditHistory history;
  HistoryStep load;
  load.ReplacedImage = true;
  load.Before = ImageNumber(1);
  load.OwnerBefore = Owner("a.rpf");
  load.After = ImageNumber(2);
  load.OwnerAfter = Owner("b.rpf");
  RecordStep(history, load);

  const HistoryStep* step = UndoStep(history, ImageNumber(3), Owner("c.rpf"));  // repaired, saved
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(NumberOf(step->Before), 1);
  EXPECT_EQ(step->OwnerBefore.FilePath, "/boats/a.rpf");
  step = RedoStep(history, ImageNumber(4), Owner("d.rpf"));
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(NumberOf(step->After), 3);
  EXPECT_EQ(step->OwnerAfter.FileName, "c.rpf");
  EXPECT_EQ(step->OwnerAfter.Baseline, "baseline of c.rpf");
  step = UndoStep(history, ImageNumber(5), Owner("c.rpf"));
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(NumberOf(step->Before), 4);
  EXPECT_EQ(step->OwnerBefore.FileName, "d.rpf");
}

// An edit's step leaves the file and baseline out: undoing it keeps the
// file the image belongs to now.
TEST(HistoryStepTest, AnEditCarriesItsPlaceAndNoOwner) {
  EditHistory history;
  RecordStep(history, EditStep(7));
  const HistoryStep* step = UndoStep(history, ImageNumber(8), Owner("b.rpf"));
  ASSERT_NE(step, nullptr);
  EXPECT_FALSE(step->ReplacedImage);
  EXPECT_EQ(step->Place.SheetCode, 68);
  EXPECT_EQ(step->Place.CursorRow, 7);
  EXPECT_EQ(step->OwnerAfter.FileName, "");
}

}  // namespace
