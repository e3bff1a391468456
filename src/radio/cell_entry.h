// SPDX-License-Identifier: GPL-3.0-or-later
// Typed text applied to a sheet cell through the rules a user meets at the
// keyboard, without a screen: the key dialogues of the cell editor hand
// their text to these rules, and a batch program calls them directly.
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/entry_outcome.h"

// What a cell holds, which decides the rules its text goes through.
enum class CellKind { None, Flag, Choice, Channel, Typed };
CellKind KindOf(const SheetCell& cell);

// Applies text to the cell as the cell's editor would take it typed key by
// key (a flag: its letter or nothing; a choice: an item's name; a CHANNEL:
// "USA 72", "WX 10", "INHIBIT" ..., a first digit keeping the plan the cell
// shows; a typed field: the keys of its entry box, a number's blanks
// dropped). On the DSC rows a stored value refreshes the record's checksum,
// as every edit does.
EntryOutcome EnterCellText(ImageState& image, const SheetCell& cell, const std::string& text);

// The rules of one kind of cell, for a cell that exists (EnterCellText
// checks that). A flag cell takes its letter (either case) to set it, a blank or an empty
// text to clear it.
EntryOutcome AcceptFlag(ImageState& image, const SheetCell& cell, const std::string& text);
// A COMMON or EXPERT choice takes the name of one of its items, blanks and
// letter case ignored.
EntryOutcome AcceptChoice(ImageState& image, const SheetCell& cell, const std::string& text);
// The values a choice list takes, in words: "one of INHIBIT, ACCEPT".
std::string ChoiceValues(const std::string& list);
