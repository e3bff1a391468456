#include "RZ5270/screen_print.h"

#include "L_RPF3/platform/printer.h"
#include "L_RPF3/platform/services.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/text.h"
#include "RZ5270/sheet_layout.h"
#include "RZ5270/sheet_view.h"

int PrintScreen() {
  Printer& printer = *Services.Printer;
  Program.LastError = printer.Open();
  if (Program.LastError) return Program.LastError;
  const auto& lines = SheetView.SheetLines;
  for (size_t i = 1; i < lines.size() && Program.LastError == 0; ++i) {
    Program.LastError = printer.WriteLine(TrimTrailingBlanks(BoxToAscii(lines[i])));
  }
  if (Program.LastError == 0) Program.LastError = printer.WriteLine("");
  int closed = printer.Close();
  if (Program.LastError == 0) Program.LastError = closed;
  return Program.LastError;
}
