// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the CHANNEL cell of a memory channel row: the row's typical
// channels that Space and Backspace step through, a channel written as text
// ("USA 72", "WX 10", "P1", "INHIBIT"), and an accepted text turned into
// changes of the row's channel record.
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/entry_outcome.h"

// The width of a CHANNEL cell's text and its items, and the characters a
// typed channel may hold.
inline constexpr int ChannelItemWidth = 8;
inline const std::string ChannelEntryChars = "0123456789AFLCEPINTUSAPRVWX INHIBIT";

// What a typed channel becomes on a row.
struct ChannelEntry {
  std::string Text;  // the new 8-character cell text, empty when refused
  std::string Reason;
  // Refused because the row cannot hold such a channel at all: INHIBIT on
  // the CALL, CH16 and DSC rows, a weather channel on CH16 and the DSC rows.
  bool RowRefuses = false;
};

// Reads a typed channel ("USA 72", "wx 10", "p1", "INHIBIT", a bare "37A")
// for the record at address; the plan of a bare number is left to the
// record.
ChannelEntry ReadTypedChannel(const std::string& typed, int address);

// The entry box that the first key typed on a CHANNEL cell showing
// cellText opens, and the place (1-based) where that key goes: a digit
// keeps the cell's first three characters, its plan ("USA" and 7 start
// "USA 7", "WX" and 5 "WX  5"), unless the row is inhibited; any other key
// starts on an empty box.
struct ChannelBox {
  std::string Text;
  int Cursor = 1;
};
ChannelBox OpenChannelBox(const std::string& cellText, char firstKey);

// A CHANNEL cell's rules on a typed channel: its keys typed into the box
// they open on the cell, read as above and applied to the row's record. A
// refusal that the text names no channel lists the channels the row takes.
EntryOutcome AcceptChannel(ImageState& image, const SheetCell& cell, const std::string& text);

// The channels a CHANNEL cell of the record at address takes, in words.
std::string ChannelValues(int address);

// The 8-character items that Space and Backspace step through on the
// CHANNEL cell of the record at address, laid end to end.
std::string ChannelChoices(int address);

// Applies an accepted CHANNEL text to the record at address (checksumAddress
// is the DSC checksum for the DSC rows, else 0). A text that names no
// channel writes nothing. Gives false when the text names a weather channel
// outside 1-10, on which the editor stops at once.
bool ApplyChannelText(ImageState& image, const std::string& text, int address, int checksumAddress);
