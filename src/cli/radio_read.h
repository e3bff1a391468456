// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio for a command: the read command itself, the radio
// operand of diff and check, and the reads of write before it writes and
// of --verify.
#pragma once

#include <string>

#include "core/radio_image.h"

struct CommandContext;
struct ClonePort;
struct ArchivedCopy;
class ProgressBar;

// The operand of diff and check that names the radio on -p, not a file.
inline constexpr const char* RadioOperand = "radio";

// Reads the radio on port into memory (in its layout), bar showing the
// phase "reading"; a signal counted since CatchEndSignals stops it at once.
// A complete, checked read is archived (a copy that fails is a warning;
// with copy given, where the copy went is handed back there instead). A
// read that does not end so is told on context.Err, naming the port and
// the cause, followed by consequence ("; boat.RPF is not written") and,
// unless a signal stopped it, remedy; memory is then as it was. Gives
// ExitStatus::Ok, or the status to end with: 129, 130, 131 or 143 for a
// signal, 4 for the port or the link.
int ReadRadioImage(CommandContext& context, const ClonePort& port, ProgressBar& bar,
                   const std::string& consequence, const std::string& remedy, ImageState& memory,
                   ArchivedCopy* copy = nullptr);

// The image an operand names: the radio on -p for RadioOperand (with the
// bar unless -q), else the clone file. Gives ExitStatus::Ok or the status
// to end with, after the message.
int LoadImageOperand(CommandContext& context, const std::string& operand, ImageState& memory);
