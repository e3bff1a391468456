// The CHANNEL cell of a memory channel row: Space and Backspace step
// through the row's typical channels, typing opens a small entry in which
// a channel is written as text ("USA 72", "WX 10", "P1", "INHIBIT"), and an
// accepted text becomes changes of the row's channel record.
#pragma once

#include <string>

// The 8-character items that Space and Backspace step through on the
// CHANNEL cell of the record at address, laid end to end.
std::string ChannelChoices(int address);

// Handles one key on a CHANNEL cell. text (in/out) is the cell's
// 8-character text, key the key read on the cell, address the record
// address. The cursor stands at the cell's place. Returns the key that
// ended the handling, or an empty key when this row refuses the typed
// channel.
std::string ChannelCellEntry(std::string& text, const std::string& key, int address);

// Applies an accepted CHANNEL text to the record at address (checksumAddress
// is the DSC checksum for the DSC rows, else 0). A text that names no
// channel writes nothing. Gives false when the text names a weather channel
// outside 1-10, on which the editor stops at once.
bool ApplyChannelText(const std::string& text, int address, int checksumAddress);
