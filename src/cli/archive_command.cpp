// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli archive: the copies of images read from and written to radios.
#include <cstring>
#include <ostream>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/clone_command.h"
#include "core/archive.h"
#include "core/clone_file.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "radio/cell_text.h"
#include "radio/memory_map.h"
#include "radio/settings.h"

namespace {
constexpr const char* UnreadableCopy = "?";

// The DSC ID as the COMMON sheet shows it for the copy at path.
std::string DscIdOf(const std::string& path) {
  ImageState image = StandardImage();
  std::string text = UnreadableCopy;
  if (LoadCloneFile(image, path, ModelCode, ModelRevision) == 0)
    text = ShownCellText(image, {CommonSheet, CommonLeftColumn, DscIdRow, false});
  ClearLastError();
  return text;
}

int RunArchive(CommandContext& context) {
  const ArchivePlace place = FindArchive();
  if (place.Off) {
    Complain(context.Err, ArchiveOffText);
    return ExitStatus::Ok;
  }
  if (place.Directory.empty()) {
    Complain(context.Err, place.Problem);
    return ExitStatus::FileFailure;
  }
  int error = 0;
  const std::vector<ArchiveEntry> entries = ListArchive(place.Directory, &error);
  if (error != 0) {
    // Listing nothing would say that no copy is kept.
    Complain(context.Err,
             "cannot read the archive folder " + place.Directory + ": " + std::strerror(error));
    return ExitStatus::FileFailure;
  }
  for (const std::string& line : ArchiveListing(entries, DscIdOf)) context.Out << line << "\n";
  return ExitStatus::Ok;
}
}  // namespace

const CliCommand ArchiveCommand{"archive", "", 0, 0, "list the archived images, newest first", {},
                                RunArchive};
