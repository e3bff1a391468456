// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands that talk to the radio share: the port named by -p, a
// transfer with the progress bar and the end signals as its stop, the
// messages of a failed transfer and the archive copy of every clone.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/options.h"
#include "cli/progress.h"
#include "core/archive.h"
#include "core/clone_protocol.h"

struct CommandContext;

// The options every clone command takes.
inline constexpr OptionSpec PortOption{"port", 'p', true,
                                       "PORT  the device path, or 1 or 2 (default 1)"};
inline constexpr OptionSpec QuietOption{"quiet", 'q', false,
                                        "no progress bar or closing line (warnings stay)"};

// The device a command talks to, and how messages name it.
struct ClonePort {
  std::string Device;  // "/dev/ttyUSB0"
  std::string Name;    // "/dev/ttyS0 (port 1)" for -p 1 or 2, the path otherwise
};

// -p PORT: 1 or 2 (the default 1) for RZ5270_COM1 / RZ5270_COM2, anything
// else a device path.
ClonePort ChosenPort(const ParsedOptions& options);

// A usage error (ExitStatus::Usage) for -p "", which names no device, or
// ExitStatus::Ok; each command that takes -p asks before anything else.
int EmptyPortError(CommandContext& context);

// How a signal stops a transfer: a read at the first SIGINT, SIGTERM,
// SIGHUP or SIGQUIT, a write only at the second, since a write cut short
// leaves the radio with part of an image.
enum class SignalStop { AtFirst, AtSecond };

// One transfer of image on port, with its phase on the bar ("reading",
// "writing"). A read changes image only when it is Done. A signal that a
// write lets pass is answered on err with what happens next.
CloneResult RunCliClone(int direction, const ClonePort& port, ImageState& image, ProgressBar& bar,
                        SignalStop stop, std::ostream& err);

// Counts SIGINT, SIGTERM, SIGHUP and SIGQUIT from now on (see SignalStop);
// ExitForSignal is then 128 and the number of the first (130, 143, 129,
// 131) once one came, else 0. Any other signal that ends the program
// releases the port on its way out.
void CatchEndSignals();
int ExitForSignal();

// The message of a failed transfer in words: what failed on which port and
// what to check, with the pointer to `rz5270-cli ports` and -p where the
// port may be the wrong one.
std::string CloneFailureText(const CloneResult& result, const ClonePort& port, int direction);

// The closing line of a command whose transfers all succeeded ("read 512
// bytes from ..."), on err only where the bar is shown: a person at a
// terminal sees that it is done, a script or a log gets nothing, -q hides it.
void TellDone(std::ostream& err, const ProgressBar& bar, const std::string& what);

// Where an archive copy went: its Path once kept; otherwise Problem says
// why it was not, and both are empty when the archive is off.
struct ArchivedCopy {
  std::string Path, Problem;
};

// Why no copy goes into the archive when RZ5270_ARCHIVE turns it off.
inline constexpr const char* ArchiveOffText = "the archive is off (RZ5270_ARCHIVE=off)";

// Keeps image in the archive as the given kind.
ArchivedCopy ArchiveCopy(const ImageState& image, ArchiveKind kind);

// Keeps image in the archive as the given kind; a copy
// that fails is told on err and costs nothing else.
void ArchiveOrWarn(std::ostream& err, const ImageState& image, ArchiveKind kind);
