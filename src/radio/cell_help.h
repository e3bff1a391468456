// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet cell explained in words, for the help on a sheet: what the cell
// holds, the values its rules take and, for a flag, what its letter means.
// The texts come from the tables the rules themselves use (the settings,
// the flag columns, the channel names, the limits of the typed fields), so
// a new rule brings its own.
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/cell_entry.h"

struct CellHelp {
  std::string Holds;   // what the cell holds
  std::string Takes;   // the values it takes; empty when it takes none
  std::string Letter;  // a flag cell: its letter and meaning ("L = locked out of scanning")
};

// The help on a cell of the image; the image stays as it is.
CellHelp HelpOf(const ImageState& image, const SheetCell& cell);
