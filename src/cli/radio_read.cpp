// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/radio_read.h"

#include <unistd.h>

#include "cli/cli.h"
#include "cli/clone_command.h"
#include "cli/image_files.h"
#include "core/radio_image.h"

// A radio read works on a copy of the caller's image, which replaces the original only after the
// clone ended as Done and no signal was counted. A signal outranks a port failure: it sets the
// exit status and drops the remedy from the message. LoadImageOperand puts this read and a clone
// file behind one call, so its callers handle both alike.
int ReadRadioImage(CommandContext& context, const ClonePort& port, ProgressBar& bar,
                   const std::string& consequence, const std::string& remedy, ImageState& memory,
                   ArchivedCopy* copy) {
  ImageState read = memory;
  CloneResult result =
      RunCliClone(CloneDirection::Read, port, read, bar, SignalStop::AtFirst, context.Err);
  // A signal stops the read even where the last record came with it.
  const int stopped = ExitForSignal();
  if (stopped != ExitStatus::Ok) result.Outcome = CloneOutcome::Cancelled;
  if (result.Outcome != CloneOutcome::Done) {
    Complain(context.Err, CloneFailureText(result, port, CloneDirection::Read) + consequence +
                              (stopped != ExitStatus::Ok ? "" : remedy));
    return stopped != ExitStatus::Ok ? stopped : ExitStatus::PortFailure;
  }
  // Archiving comes after the checks, so a partial image is not archived, and neither branch
  // changes the status returned.
  if (copy)
    *copy = ArchiveCopy(read, ArchiveKind::Read);
  else
    ArchiveOrWarn(context.Err, read, ArchiveKind::Read);
  memory = read;
  return ExitStatus::Ok;
}

int LoadImageOperand(CommandContext& context, const std::string& operand, ImageState& memory) {
  if (operand == RadioOperand) {
    ProgressBar bar(STDERR_FILENO, context.Options.Has(QuietOption.Long));
    return ReadRadioImage(context, ChosenPort(context.Options), bar, "", "", memory);
  }
  return LoadImageFile(memory, operand, context.Err) ? ExitStatus::Ok : ExitStatus::FileFailure;
}
