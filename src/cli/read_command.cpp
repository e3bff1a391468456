// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli read: the radio's memory into a clone file, written only once
// the read is complete and checked, in one step.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "cli/clone_command.h"
#include "cli/image_files.h"
#include "cli/radio_read.h"
#include "core/errors.h"
#include "core/radio_image.h"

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
  const ClonePort port = ChosenPort(context.Options);
  ImageState image = StandardImage();
  const int status = ReadRadioImage(context, port, bar, "; " + file + " is not written", "", image);
  if (status != ExitStatus::Ok) return status;
  if (!SaveImageFile(image, file, context.Err, existing)) return ExitStatus::FileFailure;
  TellDone(context.Err, bar,
           "read " + std::to_string(image.RadioImage.size()) + " bytes from " + port.Name +
               " into " + file);
  return ExitStatus::Ok;
}
}  // namespace

const CliCommand ReadCommand{"read",
                             "FILE",
                             1,
                             1,
                             "read the radio and save its image in FILE",
                             {PortOption, ForceFileOption, QuietOption},
                             RunRead};
