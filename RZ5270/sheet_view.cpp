#include "RZ5270/sheet_view.h"

#include "L_RPF3/program_state.h"

SheetViewState SheetView;

void ResetSheetViewState() {
  SheetView = SheetViewState{};
}

// Placeholder until the sheet layouts are in: straight to the menu bar.
std::string TableView(int sheetCode) {
  Program.MenuPath = std::to_string(sheetCode) + "00";
  return "\x1b";
}

void DrawSheetCode(int, const std::string&) {}
void MakeSheet(int) {}
void ShowSheet(int) {}
