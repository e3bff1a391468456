// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: a plain record of the image before and after each step,
// where each edit was made, and for a Load or a read the file and the
// baseline of unsaved edits it replaced. A step is an edit that changed the
// image, or a Load or a read that succeeded; the last HistoryLimit steps
// are kept, in memory only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "core/radio_image.h"

// Where an edit was made: the sheet and its cursor cell (sheet line and
// column-table index).
struct EditPlace {
  int SheetCode = 0;
  int CursorRow = 0;
  int CursorField = 0;
};

// What an image belongs to: the current file (as ProgramState holds it)
// and the baseline of unsaved edits, the finished bytes it was last
// loaded, saved, read or written as.
struct ImageOwner {
  std::string FileName;
  std::string FilePath;
  bool FileNamed = false;
  std::string Baseline;
};

// One step: an edit made at Place, or a Load or a read, which replaced the
// image and its owner as well.
struct HistoryStep {
  ImageState Before, After;
  bool ReplacedImage = false;
  EditPlace Place;                     // an edit's
  ImageOwner OwnerBefore, OwnerAfter;  // a Load's or a read's
};

inline constexpr size_t HistoryLimit = 1000;

struct EditHistory {
  // Oldest first: Steps[0, Done) can be undone, the others redone.
  std::deque<HistoryStep> Steps;
  size_t Done = 0;
};

// Adds a step: the steps that could be redone go, and beyond HistoryLimit
// the oldest.
void RecordStep(EditHistory& history, HistoryStep step);
// The step undo takes back, nullptr when there is none. What changed since
// the step without being a step of its own (a repair made by showing a
// row, the finishing of a Save or a write, a file saved under a new name)
// belongs to it: now and owner, as they are, become what redo brings back.
const HistoryStep* UndoStep(EditHistory& history, const ImageState& now, const ImageOwner& owner);
// The step redo makes again, nullptr when there is none; now and owner
// become what undo brings back.
const HistoryStep* RedoStep(EditHistory& history, const ImageState& now, const ImageOwner& owner);

// The program's history (Program.History), over Program.Image, the current
// file and the copy of unsaved edits.

// The current file and baseline.
ImageOwner CurrentOwner();
// After a key on a sheet: a step when the image's bytes differ from before.
void RecordEdit(ImageState before, const EditPlace& place);
// After a Load or a read that succeeded, its file and baseline taken: a
// step from before and owner to the image and owner now.
void RecordReplacedImage(ImageState before, const ImageOwner& owner);
// Ctrl-Z and Ctrl-Y: the step undone or redone, with its image (for a Load
// or a read, its file and baseline too) in place and the copy of unsaved
// edits following it; nullptr when there was nothing to do.
const HistoryStep* Undo();
const HistoryStep* Redo();
