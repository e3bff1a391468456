/*
 * Turns the composed sheet lines into plain text and sends them to the printer service one by one,
 * up to the first error.
 */
#include "RZ5270/screen_print.h"

#include "L_RPF3/platform/printer.h"
#include "L_RPF3/platform/services.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/text.h"
#include "RZ5270/sheet_layout.h"
#include "RZ5270/sheet_view.h"

std::vector<std::string> PrintedLines(const std::vector<std::string>& sheetLines) {
  std::vector<std::string> printed;
  for (size_t i = 1; i < sheetLines.size(); ++i)
    printed.push_back(TrimTrailingBlanks(BoxToAscii(sheetLines[i])));
  printed.push_back("");
  return printed;
}

int PrintScreen() {
  Printer& printer = *Services.Printer;
  Program.LastError = printer.Open();
  if (Program.LastError) return Program.LastError;
  for (const std::string& line : PrintedLines(SheetView.SheetLines)) {
    Program.LastError = printer.WriteLine(line);
    if (Program.LastError) break;
  }
  // The printer is closed even after a failed write. The result of closing counts only when no
  // write failed, so the first error is the one returned.
  int closed = printer.Close();
  if (Program.LastError == 0) Program.LastError = closed;
  return Program.LastError;
}
