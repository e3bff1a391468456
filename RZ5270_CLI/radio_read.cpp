/*
 * Clones the radio into a local image and hands it to the caller only when the outcome is Done and
 * no signal came; other endings are told and become an exit status.
 */
#include "RZ5270_CLI/radio_read.h"

#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/clone_command.h"

int ReadRadioImage(CommandContext& context, const ClonePort& port, ProgressBar& bar,
                   const std::string& consequence, std::string& memory) {
  // A copy, since memory may be Image.RadioImage itself, which a failed read must leave alone.
  std::string read = Image.RadioImage;
  CloneResult result =
      RunCliClone(CloneDirection::Read, port, read, bar, SignalStop::AtFirst, context.Err);
  // A signal stops the read even where the last record came with it.
  const int stopped = ExitForSignal();
  if (stopped != ExitStatus::Ok) result.Outcome = CloneOutcome::Cancelled;
  if (result.Outcome != CloneOutcome::Done) {
    Complain(context.Err, CloneFailureText(result, port, CloneDirection::Read) + consequence);
    return stopped != ExitStatus::Ok ? stopped : ExitStatus::PortFailure;
  }
  ArchiveOrWarn(context.Err, read, ArchiveKind::Read);
  memory = read;
  return ExitStatus::Ok;
}
