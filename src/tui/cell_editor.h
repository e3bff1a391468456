// SPDX-License-Identifier: GPL-3.0-or-later
// The single entry through which a sheet cell changes the radio image at
// the keyboard: it runs the key dialogue that fits the cell's kind with the
// key that started the edit and hands the result to the cell's rules
// (cell_entry.h), which check it and write it into the image. It never
// redraws: the caller shows the cell again from the image, so refused input
// shows the stored value, and says why the rules refused it.
#pragma once

#include <string>

#include "radio/cell_entry.h"

// cell: the sheet, column code and 0-based data row of the cell; cellText
// (in/out): the text the cell shows now (its length is the cell width); key
// (in/out): the key that started the edit, on return the key that ended it.
// The cursor must stand at the cell's left end on the screen. Returns why
// the cell's rules refused what was entered; empty when they took it or
// nothing was entered (Esc, a key that opens no entry).
std::string EditCell(const SheetCell& cell, std::string& cellText, std::string& key);
