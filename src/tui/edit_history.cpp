// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/edit_history.h"

#include <utility>

#include "core/unsaved_copy.h"
#include "radio/unsaved_edits.h"
#include "tui/program_state.h"

// Keeps whole images before and after each step in one list, with Done marking the border between
// steps to undo and steps to redo. Undo and redo move that border, store the present state on the
// side being left, and put the other side into the program. A new step cuts off everything beyond
// the border first.
void RecordStep(EditHistory& history, HistoryStep step) {
  history.Steps.resize(history.Done);
  history.Steps.push_back(std::move(step));
  if (history.Steps.size() > HistoryLimit) history.Steps.pop_front();
  history.Done = history.Steps.size();
}

// The pointer returned leads into the history itself, so it must not be kept past the next
// RecordStep, which may drop that step.
const HistoryStep* UndoStep(EditHistory& history, const ImageState& now, const ImageOwner& owner) {
  if (history.Done == 0) return nullptr;
  // With Done at 3 this takes Steps[2] and leaves Done at 2, where RedoStep finds the same step
  // again.
  HistoryStep& step = history.Steps[--history.Done];
  step.After = now;
  if (step.ReplacedImage) step.OwnerAfter = owner;
  return &step;
}

const HistoryStep* RedoStep(EditHistory& history, const ImageState& now, const ImageOwner& owner) {
  if (history.Done == history.Steps.size()) return nullptr;
  HistoryStep& step = history.Steps[history.Done++];
  step.Before = now;
  if (step.ReplacedImage) step.OwnerBefore = owner;
  return &step;
}

namespace {
// Puts an image and, after a Load or a read, its owner in place; the copy
// of unsaved edits follows.
void BringBack(const ImageState& image, const ImageOwner* owner) {
  Program.Image = image;
  if (owner) {
    Program.CurrentFileName = owner->FileName;
    Program.CurrentFilePath = owner->FilePath;
    Program.CurrentFileNamed = owner->FileNamed;
    TakeUnsavedBaseline(owner->Baseline);
  }
  // Comes after the owner is in place, because the current file is passed along with the image.
  NoteImageChanged(Program.Image, CurrentFileForCopy());
}
}  // namespace

ImageOwner CurrentOwner() {
  return {Program.CurrentFileName, Program.CurrentFilePath, Program.CurrentFileNamed,
          UnsavedBaseline()};
}

void RecordEdit(ImageState before, const EditPlace& place) {
  // Leaving here also keeps the steps that could be redone, which RecordStep would drop.
  if (before.RadioImage == Program.Image.RadioImage) return;
  HistoryStep step;
  step.Before = std::move(before);
  step.After = Program.Image;
  step.Place = place;
  RecordStep(Program.History, std::move(step));
}

void RecordReplacedImage(ImageState before, const ImageOwner& owner) {
  HistoryStep step;
  step.Before = std::move(before);
  step.After = Program.Image;
  step.ReplacedImage = true;
  step.OwnerBefore = owner;
  // Read from the program now, so the new file and baseline must be set before this call.
  step.OwnerAfter = CurrentOwner();
  RecordStep(Program.History, std::move(step));
}

const HistoryStep* Undo() {
  const HistoryStep* step = UndoStep(Program.History, Program.Image, CurrentOwner());
  if (step) BringBack(step->Before, step->ReplacedImage ? &step->OwnerBefore : nullptr);
  return step;
}

const HistoryStep* Redo() {
  const HistoryStep* step = RedoStep(Program.History, Program.Image, CurrentOwner());
  if (step) BringBack(step->After, step->ReplacedImage ? &step->OwnerAfter : nullptr);
  return step;
}
