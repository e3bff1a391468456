// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/clone_files.h"

#include "core/clone_file.h"
#include "core/transceiver_model.h"
#include "tui/program_state.h"
#include "tui/status_line.h"

// Ties the program's image to the clone file functions, giving them the program's model code and
// revision and a callback that puts the message on the status line.
int LoadProgramImage(const std::string& name) {
  return LoadCloneFile(Program.Image, name, ModelCode, ModelRevision, FileNaming::AsTyped, nullptr,
                       [] { ShowStatus("Loading ..."); });
}

int SaveProgramImage(const std::string& path) {
  return SaveCloneFile(Program.Image, path, ModelCode, ModelRevision, FileNaming::AsTyped,
                       ExistingFile::Replace, [] { ShowStatus("Saving ..."); });
}
