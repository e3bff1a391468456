// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a sheet: every line built from an image and the sheet's
// template, and the plain lines a printout of it holds. Needs no screen.
#pragma once

#include <string>
#include <vector>

#include "core/radio_image.h"
#include "radio/sheet_layout.h"

// Formats the cell of column c for 0-based data row r into lines.
void FormatInto(ImageState& image, std::vector<std::string>& lines, const SheetLayout& sheet,
                SheetColumn& c, int r, bool expert);

// Every line of a sheet (a sheet code) as the sheet view holds it, built
// from the image and the sheet's template in the definition text in use: expert
// gives MEMORY CHANNEL its expert-only rows, plain gives plain frames. Needs
// no screen; printing a sheet sends these lines.
std::vector<std::string> BuildSheetLines(ImageState& image, int sheetCode, bool expert, bool plain);
// The same on a layout with its tables (columns and labels are 1-based,
// entry 0 unused).
std::vector<std::string> BuildSheetLines(ImageState& image, const SheetLayout& sheet,
                                         std::vector<SheetColumn>& columns,
                                         const std::vector<std::string>& labels, bool expert);

// The lines a printout of a sheet holds: every sheet line (entry 0 of
// sheetLines holds nothing), frame characters turned into "+", "-" and "|"
// and trailing blanks removed, then one empty line.
std::vector<std::string> PrintedLines(const std::vector<std::string>& sheetLines);
