// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/status_line.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/text.h"
#include "core/errors.h"
#include "core/unsaved_copy.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
// The text of an error number; numbers without an entry show nothing.
std::string ErrorMessage(int number) {
  if (number < 0 || number >= static_cast<int>(Errors.ErrorText.size())) return "";
  return Errors.ErrorText[static_cast<size_t>(number)];
}
}  // namespace

void ShowStatus(const std::string& message) {
  const bool fileName = EqualIgnoringCase(message, Program.CurrentFileName);
  {
    const SavedCursor cursor;
    const int foreground = Console.Foreground, background = Console.Background;
    if (Errors.LastError > 0 && fileName) {
      PaintStatusLine(0, 15, "ERROR: " + ErrorMessage(Errors.LastError));
      Program.ErrorShown = Errors.LastError;
      Errors.LastError = 0;
    } else if (fileName && !Program.StatusNotice.empty()) {
      // A notice may name files: UTF-8 as well.
      PaintStatusLine(
          0, 15,
          Utf8ToCp437(Program.StatusNotice).substr(0, static_cast<size_t>(StatusTextWidth())));
    } else {
      // A file name is the file system's, in UTF-8; the screen is CP437.
      PaintStatusLine(
          7, 0, fileName ? StatusFileName(Utf8ToCp437(message), HasUnsavedChanges()) : message);
    }
    if (Program.MenuPath.size() == 2) {
      SetColours(7, 0);
      Locate(1, 2);
      WriteLine("[ ESC ]..Top Menu");
    }
    SetColours(foreground, background);
  }
  if (!fileName) UpdateTerminal();  // progress must be seen while the work goes on
}

namespace {
// The text as it fits before the label with a blank between: a longer one
// shows its end after "...", where a path names the file.
std::string FittedText(const std::string& text, size_t room) {
  if (text.size() <= room) return text;
  const std::string dots = "...";
  return dots + text.substr(text.size() - (room - dots.size()));
}
}  // namespace

int StatusTextWidth() {
  return Console.ScreenCols - static_cast<int>(ProductLabel.size()) - 2;
}

std::string StatusFileName(const std::string& name, bool modified) {
  const std::string mark = modified ? ModifiedMark : "";
  return FittedText(name, static_cast<size_t>(StatusTextWidth()) - mark.size()) + mark;
}

void ShowFileStatus() {
  ShowStatus(UpperCase(Program.CurrentFileName));
}

void ShowRefusal(const std::string& reason) {
  Program.StatusNotice = "refused: " + reason;
  ShowFileStatus();
}

void PaintStatusLine(int foreground, int background, const std::string& text) {
  const SavedCursor cursor;
  // Without bright backgrounds the error colours 0 on 15 become 0 on 7.
  if (Console.ColourDisplay == 0 && background > 8) background -= 8;
  const int label = Console.ScreenCols - static_cast<int>(ProductLabel.size());
  const std::string shown = FittedText(text, static_cast<size_t>(StatusTextWidth()));
  SetColours(foreground, background);
  Locate(Console.ScreenRows, 1);
  WriteText(shown);
  SetColours(7, 0);
  WriteText(std::string(static_cast<size_t>(label - 1) - shown.size(), ' '));
  Locate(Console.ScreenRows, label);
  WriteText(ProductLabel);
}

void CellColours(int row, int column, int& foreground, int& background) {
  // One decoding serves both kinds of display: it gives back exactly the
  // colours that SetColours turns into this attribute (7 on 0 and 0 on 7
  // included on a display without colours).
  const int attr = ScreenAttr(row, column);
  foreground = attr % 16;
  background = attr / 16;
  if (background >= 8) {
    background -= 8;
    foreground += 16;
  }
}
