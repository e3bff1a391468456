// rz5270-cli read: the radio's memory into a clone file, written only once
// the read is complete and checked, in one step.
#include <sys/stat.h>
#include <unistd.h>

#include "L_RPF3/errors.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/clone_command.h"
#include "RZ5270_CLI/image_files.h"
#include "RZ5270_CLI/radio_read.h"

namespace {
const OptionSpec ForceOption{"force", 0, false, "replace FILE when it exists"};

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

int RunRead(CommandContext& context) {
  const std::string file = context.Options.Operands[0];
  const ExistingFile existing =
      context.Options.Has(ForceOption.Long) ? ExistingFile::Replace : ExistingFile::Keep;
  // Refused before the radio is read; the save refuses again should the
  // file appear meanwhile.
  if (existing == ExistingFile::Keep && Exists(file)) {
    Complain(context.Err, "cannot write " + file + ": " +
                              FileErrorWords(ErrorNumber::FileAlreadyExists) +
                              " (--force replaces it)");
    return ExitStatus::FileFailure;
  }
  CatchEndSignals();
  ProgressBar bar(STDERR_FILENO, context.Options.Has(QuietOption.Long));
  const int status = ReadRadioImage(context, ChosenPort(context.Options), bar,
                                    "; " + file + " is not written", Image.RadioImage);
  if (status != ExitStatus::Ok) return status;
  return SaveImageFile(file, context.Err, existing) ? ExitStatus::Ok : ExitStatus::FileFailure;
}
}  // namespace

const CliCommand ReadCommand{"read",
                             "FILE",
                             1,
                             1,
                             "read the radio and save its image in FILE",
                             {PortOption, ForceOption, QuietOption},
                             RunRead};
