// Printing the current sheet as plain text.
#pragma once

// Sends every line of SheetLines, frame characters turned into "+", "-" and
// "|" and trailing blanks removed, then one empty line, to the printer.
// Returns 0 or the error number that stopped printing (also in LastError).
int PrintScreen();
