// Printing the current sheet as plain text.
#pragma once

#include <string>
#include <vector>

// The lines a printout of a sheet holds: every sheet line (entry 0 of
// sheetLines holds nothing), frame characters turned into "+", "-" and "|"
// and trailing blanks removed, then one empty line.
std::vector<std::string> PrintedLines(const std::vector<std::string>& sheetLines);

// Sends PrintedLines of SheetLines to the printer. Returns 0 or the error
// number that stopped printing (also in LastError).
int PrintScreen();
