// rz5270-cli archive: the copies of images read from and written to radios.
#include <cstring>
#include <ostream>

#include "L_RPF3/archive.h"
#include "L_RPF3/clone_file.h"
#include "L_RPF3/errors.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/text.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_R/cell_text.h"
#include "RZ5270_R/memory_map.h"
#include "RZ5270_R/settings.h"

namespace {
constexpr const char* UnreadableCopy = "?";

// The DSC ID as the COMMON sheet shows it for the copy at path.
std::string DscIdOf(const std::string& path) {
  const ImageState kept = Image;
  ResetImageState();
  std::string text = UnreadableCopy;
  if (LoadCloneFile(path, Program.ModelCode, Program.ModelRevision) == 0) {
    int width = 0;
    text = TrimBlanks(FormatCell(CommonSheet, CommonLeftColumn, DscIdRow, width, false));
  }
  ClearLastError();
  Image = kept;
  return text;
}

int RunArchive(CommandContext& context) {
  const ArchivePlace place = FindArchive();
  if (place.Off) {
    Complain(context.Err, "the archive is off (RZ5270_ARCHIVE=off)");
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
