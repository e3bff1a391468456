// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/screen_print.h"

#include "base/text.h"
#include "core/errors.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "radio/sheet_lines.h"
#include "tui/program_state.h"
#include "tui/sheet_view.h"

namespace {
// The program's error number for what the printer gave back.
int PrinterResult(int systemError) {
  return systemError ? ErrorFromErrno(systemError, Printing.Path) : 0;
}
}  // namespace

int PrintScreen() {
  Printer& printer = *Services.Printer;
  SetLastError(PrinterResult(printer.Open()));
  // A printer that failed to open is not closed.
  if (GetLastError()) return GetLastError();
  for (const std::string& line : PrintedLines(SheetView.SheetLines)) {
    SetLastError(PrinterResult(printer.WriteLine(line)));
    if (GetLastError()) break;
  }
  // Close runs after a failed line too, so an opened printer is not left open.
  const int closed = PrinterResult(printer.Close());
  // The first error wins: a close error is reported only when every line was written.
  if (GetLastError() == 0) SetLastError(closed);
  return GetLastError();
}
