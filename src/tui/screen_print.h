// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the current sheet as plain text.
#pragma once

#include <string>
#include <vector>

// Sends PrintedLines of SheetLines to the printer. Returns 0 or the error
// number that stopped printing (also in LastError).
int PrintScreen();
