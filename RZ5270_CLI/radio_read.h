// Reading the radio into the image, for the commands that take the radio
// as an operand.
#pragma once

#include <string>

struct CommandContext;

// Reads the radio on port (a device path, or "1"/"2") into the image,
// reporting on context.Err as the read command does. Gives
// ExitStatus::Ok, or the status to end with.
int ReadRadioImage(const std::string& port, CommandContext& context);
