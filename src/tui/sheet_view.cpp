// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/sheet_view.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "radio/cell_text.h"
#include "radio/memory_map.h"
#include "radio/sheet_layout.h"
#include "radio/sheet_lines.h"
#include "radio/sheet_names.h"
#include "radio/unsaved_edits.h"
#include "tui/cell_editor.h"
#include "tui/cell_help_box.h"
#include "tui/edit_history.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/status_line.h"
#include "tui/typed_field_dialogue.h"
#include "tui/windows.h"

SheetViewState SheetView;

void ResetSheetViewState() {
  SheetView = SheetViewState{};
}

namespace {

std::string& Line(int line) {
  return SheetView.SheetLines[static_cast<size_t>(line)];
}

// count characters of a sheet line from position from (0-based), padded
// with blanks where the line is shorter.
std::string LinePart(int line, int from, int count) {
  const std::string& text = Line(line);
  std::string part = static_cast<size_t>(from) < text.size()
                         ? text.substr(static_cast<size_t>(from), static_cast<size_t>(count))
                         : "";
  part.resize(static_cast<size_t>(count), ' ');
  return part;
}

bool OnlyDashes(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch == '-'; });
}

// Where the cursor cell stands on the screen.
CellPlace CursorPlace(const SheetLayout& sheet, const std::vector<SheetColumn>& columns) {
  const SheetColumn& c = columns[static_cast<size_t>(sheet.CursorField)];
  return {sheet.CursorRow + sheet.ScreenTop - sheet.ScrollRow,
          c.Start + sheet.ScreenLeft - sheet.ScrollColumn, c.Width};
}

// A typed key on the cursor cell: the cell editor changes the image, and
// the cell (for a CHANNEL cell, the whole row) is formatted again from it.
// A refused entry says why on the status line.
void EditCursorCell(const SheetLayout& sheet, std::vector<SheetColumn>& columns,
                    const std::string& key) {
  SheetColumn& c = columns[static_cast<size_t>(sheet.CursorField)];
  int r = sheet.CursorRow - sheet.HeaderRows - 1;
  std::string text = LinePart(sheet.CursorRow, c.Start - 1, c.Width);
  if (OnlyDashes(text)) {
    SetColours(7, 0);
    return;
  }
  const CellPlace place = CursorPlace(sheet, columns);
  UseCellColours(place.Row, place.Column);
  Locate(place.Row, place.Column);
  std::string k = key;
  SheetView.EditingCell = true;
  const std::string refusal = EditCell({sheet.Code, c.ColumnCode, r, Program.ExpertMode}, text, k);
  SheetView.EditingCell = false;
  if (!refusal.empty()) ShowRefusal(refusal);
  FormatInto(Program.Image, SheetView.SheetLines, sheet, c, r, Program.ExpertMode);
  // The channel decides every flag of its row.
  if (c.ColumnCode == ChannelColumn)
    for (int o = 1; o <= sheet.FieldCount; ++o)
      FormatInto(Program.Image, SheetView.SheetLines, sheet, columns[static_cast<size_t>(o)], r,
                 Program.ExpertMode);
  SetColours(7, 0);
}

// Scrolls a sheet for the window it is shown in: no line hides above while
// the window has room below (after it grew), and the cursor cell in view.
void FitToWindow(SheetLayout& sheet, const std::vector<SheetColumn>& columns) {
  const int lastLine = sheet.LabelCount + sheet.HeaderRows + 1;
  const int fullyShown = lastLine + sheet.ScreenTop - (Console.ScreenRows - 1);
  sheet.ScrollRow = std::max(std::min(sheet.ScrollRow, fullyShown), 1);
  sheet.ScrollColumn += HorizontalScroll(sheet, columns);
  sheet.ScrollRow += VerticalScroll(sheet);
}

void HighlightCursor(const SheetLayout& sheet, const std::vector<SheetColumn>& columns) {
  const CellPlace place = CursorPlace(sheet, columns);
  HighlightSpan(place.Row, place.Column, place.Width);
}

// F1: the help box on the cursor cell, until a key. False when the window
// changed size meanwhile, and the sheet must be fitted to it.
bool ExplainCursorCell(const SheetLayout& sheet, const std::vector<SheetColumn>& columns) {
  const SheetColumn& c = columns[static_cast<size_t>(sheet.CursorField)];
  const int r = sheet.CursorRow - sheet.HeaderRows - 1;
  const std::string& label = SheetRowLabels(sheet.Code)[static_cast<size_t>(r + 1)];
  const CellNames names{SheetTitleOf(sheet), RowNameAt(label, c.Start),
                        ColumnNameAt(sheet, c.Start)};
  // While the box waits for its key, a resize must not redraw the sheet.
  SheetView.ShowingHelp = true;
  const bool shown = ShowCellHelp({sheet.Code, c.ColumnCode, r, Program.ExpertMode}, names,
                                  CursorPlace(sheet, columns));
  SheetView.ShowingHelp = false;
  return shown;
}

bool IsHistoryKey(const std::string& key) {
  return key == Key::Ctrl('Z') || key == Key::Ctrl('Y');
}

enum class StepShown { Nothing, Here, OnAnotherSheet };

// Ctrl-Z undoes, Ctrl-Y redoes. An edit is shown as if the user had gone
// to it: its cell becomes the cursor cell of its sheet, scrolled into view;
// on another sheet MenuPath becomes that sheet's code, for the dispatcher
// to build it. After a Load or a read the sheet shown stays.
StepShown StepThroughHistory(SheetLayout& sheet, std::vector<SheetColumn>& columns,
                             const std::string& key) {
  const HistoryStep* step = key == Key::Ctrl('Z') ? Undo() : Redo();
  if (!step) return StepShown::Nothing;
  ShowFileStatus();
  SheetLayout& target = step->ReplacedImage ? sheet : SheetLayoutOf(step->Place.SheetCode);
  if (!step->ReplacedImage) {
    target.CursorRow = step->Place.CursorRow;
    target.CursorField = step->Place.CursorField;
  }
  FitToWindow(target, SheetColumns(target.Code));
  if (target.Code != sheet.Code) {
    Program.MenuPath = std::to_string(target.Code);
    return StepShown::OnAnotherSheet;
  }
  SheetView.SheetLines = BuildSheetLines(Program.Image, sheet, columns, SheetRowLabels(sheet.Code),
                                         Program.ExpertMode);
  return StepShown::Here;
}

}  // namespace

std::string ComposeLine(const SheetLayout& sheet, int line, int frozen) {
  std::string out = LinePart(line, 0, frozen);
  out += LinePart(line, sheet.ScrollColumn + frozen - 1, std::max(sheet.SheetWidth - frozen, 0));
  out.resize(static_cast<size_t>(std::max(Console.ScreenCols - sheet.ScreenLeft + 1, 0)), ' ');
  return out;
}

void ShowSheet(const SheetLayout& sheet) {
  size_t bracket = Line(1).find(']');
  int frozen1 = std::max(sheet.FrozenColumns,
                         bracket == std::string::npos ? 0 : static_cast<int>(bracket) + 1);
  Locate(sheet.ScreenTop, sheet.ScreenLeft);
  WriteText(ComposeLine(sheet, 1, frozen1));
  for (int e = 2; e <= sheet.HeaderRows; ++e) {
    Locate(sheet.ScreenTop + e - 1, sheet.ScreenLeft);
    WriteText(ComposeLine(sheet, e, sheet.FrozenColumns));
  }
  int lastLine = sheet.LabelCount + sheet.HeaderRows + 1;
  for (int e = sheet.ScrollRow + sheet.HeaderRows;
       e <= sheet.ScrollRow + sheet.SheetHeight && e <= lastLine; ++e) {
    int row = e + sheet.ScreenTop - sheet.ScrollRow;
    if (row > Console.ScreenRows - 1) break;
    Locate(row, sheet.ScreenLeft);
    WriteText(ComposeLine(sheet, e, sheet.FrozenColumns));
  }
  for (int row = sheet.ScreenTop + sheet.SheetHeight + 1; row <= Console.ScreenRows - 2; ++row) {
    Locate(row, 1);
    WriteText(std::string(static_cast<size_t>(Console.ScreenCols), ' '));
  }
}

void MakeSheet(SheetLayout& sheet, std::vector<SheetColumn>& columns,
               const std::vector<std::string>& labels) {
  ShowStatus("Making a sheet ...");
  // The sheet is shown once it is complete: a few milliseconds, so the
  // column-by-column display would show nothing more.
  SheetView.SheetLines = BuildSheetLines(Program.Image, sheet, columns, labels, Program.ExpertMode);
  ShowSheet(sheet);
}

int HorizontalScroll(const SheetLayout& sheet, const std::vector<SheetColumn>& columns) {
  const SheetColumn& c = columns[static_cast<size_t>(sheet.CursorField)];
  int left = c.SpanLeft - sheet.ScrollColumn + sheet.ScreenLeft;
  int right = c.SpanRight - sheet.ScrollColumn + sheet.ScreenLeft;
  int edge = sheet.ScreenLeft + sheet.FrozenColumns;
  int limit = std::min(sheet.ScreenLeft + sheet.SheetWidth, Console.ScreenCols + 1);
  int step = 0;
  if (edge > left) step = left - edge + 1;
  if (limit < right) step = right - limit;
  return step;
}

int VerticalScroll(const SheetLayout& sheet) {
  int row = sheet.CursorRow - sheet.ScrollRow + sheet.ScreenTop;
  int top = sheet.ScreenTop + sheet.HeaderRows;
  int bottom = std::min(sheet.ScreenTop + sheet.SheetHeight - 1, Console.ScreenRows - 2);
  int step = 0;
  if (bottom < row) step = row - bottom;
  if (top > row) step = row - top;
  return step;
}

std::string TableView(SheetLayout& sheet, std::vector<SheetColumn>& columns) {
  SetColours(7, 0);
  int mode = 1;  // 1: the cursor line is written again, 2: the whole sheet
  ShowSheet(sheet);
  const int firstLine = sheet.HeaderRows + 1, lastLine = sheet.HeaderRows + sheet.LabelCount;
  for (;;) {
    int rowStep = 0, columnStep = 0;
    int oldRow = sheet.CursorRow, oldField = sheet.CursorField;
    if (mode == 1) {
      SetColours(7, 0);
      Locate(sheet.CursorRow + sheet.ScreenTop - sheet.ScrollRow, sheet.ScreenLeft);
      WriteText(ComposeLine(sheet, sheet.CursorRow, sheet.FrozenColumns));
      HighlightCursor(sheet, columns);
    } else if (mode == 2) {
      SetColours(7, 0);
      ShowSheet(sheet);
      HighlightCursor(sheet, columns);
    }
    mode = 0;

    std::string k = GetKey();
    ShowFileStatus();
    const Direction direction = KeyDirection(k);
    if (direction == Direction::Left) {
      columnStep = -1;
    } else if (direction == Direction::Right) {
      columnStep = 1;
    } else if (direction == Direction::Up) {
      rowStep = -1;
    } else if (direction == Direction::Down) {
      rowStep = 1;
    } else if (k == Key::Esc) {
      Program.MenuPath = Program.MenuPath.substr(Program.MenuPath.size() - 2) + "00";
      return k;
    } else if (k == Key::F1) {
      if (!ExplainCursorCell(sheet, columns)) {
        FitToWindow(sheet, columns);
        mode = 2;
      }
    } else if (k.size() == 2) {
      return k;
    } else if (IsHistoryKey(k)) {
      const StepShown shown = StepThroughHistory(sheet, columns, k);
      if (shown == StepShown::OnAnotherSheet) return k;
      if (shown == StepShown::Here) mode = 2;
      continue;
    } else {
      const int cols = Console.ScreenCols, rows = Console.ScreenRows;
      ImageState before = Program.Image;
      EditCursorCell(sheet, columns, k);
      RecordEdit(std::move(before), {sheet.Code, sheet.CursorRow, sheet.CursorField});
      NoteImageChanged(Program.Image, CurrentFileForCopy());
      ShowFileStatus();  // the mark follows the image
      mode = 1;
      // The window changed size while the box was open: the sheet follows now.
      if (cols != Console.ScreenCols || rows != Console.ScreenRows) {
        FitToWindow(sheet, columns);
        mode = 2;
      }
    }

    sheet.CursorRow = std::clamp(sheet.CursorRow + rowStep, firstLine, lastLine);
    sheet.CursorField = std::clamp(sheet.CursorField + columnStep, 1, sheet.FieldCount);
    if (sheet.CursorRow == oldRow && sheet.CursorField == oldField) continue;

    int oldScrollColumn = sheet.ScrollColumn, oldScrollRow = sheet.ScrollRow;
    sheet.ScrollColumn += HorizontalScroll(sheet, columns);
    sheet.ScrollRow += VerticalScroll(sheet);
    HighlightSpan(0, 0, 0);  // repeats the last highlight: the old mark goes
    if (sheet.ScrollColumn == oldScrollColumn && sheet.ScrollRow == oldScrollRow)
      HighlightCursor(sheet, columns);
    else
      mode = 2;
  }
}

void ReadProgramSheets() {
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
}

void MakeSheet(int sheetCode) {
  MakeSheet(SheetLayoutOf(sheetCode), SheetColumns(sheetCode), SheetRowLabels(sheetCode));
}

void ShowSheet(int sheetCode) {
  ShowSheet(SheetLayoutOf(sheetCode));
}

std::string TableView(int sheetCode) {
  return TableView(SheetLayoutOf(sheetCode), SheetColumns(sheetCode));
}

void DrawSheetCode(int sheetCode, const std::string& oldPath) {
  if (oldPath.rfind(std::to_string(sheetCode), 0) == 0)
    ShowSheet(sheetCode);
  else
    MakeSheet(sheetCode);
}

void RedrawSheet(int sheetCode, bool withCursor) {
  SheetLayout& sheet = SheetLayoutOf(sheetCode);
  std::vector<SheetColumn>& columns = SheetColumns(sheetCode);
  FitToWindow(sheet, columns);
  SetColours(7, 0);
  ShowSheet(sheet);
  if (withCursor) HighlightCursor(sheet, columns);
}
