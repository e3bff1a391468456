// rz5270-cli read: the radio's memory into a clone file, written only once
// the read is complete and checked, in one step.
#include <sys/stat.h>
#include <unistd.h>

#include "L_RPF3/clone_file.h"
#include "L_RPF3/errors.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/clone_command.h"
#include "RZ5270_CLI/file_messages.h"

namespace {
const OptionSpec ForceOption{"force", 0, false, "replace FILE when it exists"};

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

int RunRead(CommandContext& context) {
  const std::string file = context.Options.Operands[0];
  const bool replace = context.Options.Has(ForceOption.Long);
  // Refused before the radio is read; the save refuses again should the
  // file appear meanwhile.
  if (!replace && Exists(file)) {
    Complain(context.Err, FileProblemText(file, ErrorNumber::FileAlreadyExists));
    return ExitStatus::FileFailure;
  }
  const ClonePort port = ChosenPort(context.Options);
  CatchEndSignals();
  ProgressBar bar(STDERR_FILENO, context.Options.Has(QuietOption.Long));
  std::string image = Image.RadioImage;
  const CloneResult result =
      RunCliClone(CloneDirection::Read, port, image, bar, SignalStop::AtFirst);
  if (const int status = ExitForSignal(); status != ExitStatus::Ok) {
    Complain(context.Err,
             "the read from " + port.Name + " was stopped; " + file + " is not written");
    return status;
  }
  if (result.Outcome != CloneOutcome::Done) {
    Complain(context.Err, CloneFailureText(result, port, CloneDirection::Read));
    return ExitStatus::PortFailure;
  }
  ArchiveOrWarn(context.Err, image, ArchiveKind::Read);
  Image.RadioImage = image;
  if (const int error =
          SaveCloneFileExactly(file, Program.ModelCode, Program.ModelRevision, replace);
      error != 0) {
    Complain(context.Err, FileProblemText(file, error));
    return ExitStatus::FileFailure;
  }
  return ExitStatus::Ok;
}
}  // namespace

const CliCommand ReadCommand{"read",
                             "FILE",
                             1,
                             1,
                             "read the radio and save its image in FILE",
                             {PortOption, ForceOption, QuietOption},
                             RunRead};
