// SPDX-License-Identifier: GPL-3.0-or-later
// The key dialogue of a CHANNEL cell: Space and Backspace step through the
// row's typical channels, typing opens a small entry in which a channel is
// written as text; the rules of radio/channel_entry.h decide what it becomes.
#pragma once

#include <string>

// Handles one key on a CHANNEL cell. text (in/out) is the cell's
// 8-character text, key the key read on the cell, address the record
// address. The cursor stands at the cell's place. Returns the key that
// ended the handling, or an empty key when this row refuses the typed
// channel. refusal receives why a typed channel was refused, empty when
// none was.
std::string ChannelCellEntry(std::string& text, const std::string& key, int address,
                             std::string& refusal);
