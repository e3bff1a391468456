// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the radio for a command: the read command itself, the radio
// operand of diff, and the reads of write --keep-identity and --verify.
#pragma once

#include <string>

#include "core/radio_image.h"

struct CommandContext;
struct ClonePort;
class ProgressBar;

// Reads the radio on port into memory (in its layout), bar showing the
// phase "reading"; a signal counted since CatchEndSignals stops it at once.
// A complete, checked read is archived (a copy that fails is a warning). A
// read that does not end so is told on context.Err, naming the port and
// the cause, followed by consequence ("; boat.RPF is not written"); memory
// is then as it was. Gives ExitStatus::Ok, or the status to end with: 129,
// 130, 131 or 143 for a signal, 4 for the port or the link.
int ReadRadioImage(CommandContext& context, const ClonePort& port, ProgressBar& bar,
                   const std::string& consequence, ImageState& memory);
