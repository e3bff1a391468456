// rz5270-cli read: the radio's memory into a clone file, written only once
// the read is complete and checked, in one step.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "L_RPF3/errors.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/clone_command.h"
#include "RZ5270_CLI/image_files.h"
#include "RZ5270_CLI/radio_read.h"

namespace {
// Why FILE could not be saved, found before the radio is read: a read
// costs a radio put in clone mode and 13 seconds, too much to spend on a
// file that exists or a folder mistyped. The save checks again.
int SaveRefusal(const std::string& file, ExistingFile existing) {
  struct stat info {};
  if (stat(file.c_str(), &info) == 0)
    return existing == ExistingFile::Keep ? ErrorNumber::FileAlreadyExists : 0;
  // Other causes, and a link to no file, are the save's to tell.
  if ((errno != ENOENT && errno != ENOTDIR) || lstat(file.c_str(), &info) == 0) return 0;
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ErrorNumber::PathNotFound;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return ErrorNumber::PermissionDenied;
  return 0;
}

int RunRead(CommandContext& context) {
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  const std::string file = context.Options.Operands[0];
  const ExistingFile existing = ExistingFileRule(context.Options);
  if (const int refusal = SaveRefusal(file, existing); refusal != 0) {
    Complain(context.Err, "cannot write " + file + ": " + FileErrorWords(refusal, file) +
                              "; the radio is not read");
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
                             {PortOption, ForceFileOption, QuietOption},
                             RunRead};
