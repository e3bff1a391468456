// SPDX-License-Identifier: GPL-3.0-or-later
// The program's image loaded from and saved to clone files, saying
// "Loading ..." and "Saving ..." on the status line as it goes.
#pragma once

#include <string>

// LoadCloneFile of name into Program.Image. 0 or the error, also in LastError.
int LoadProgramImage(const std::string& name);
// SaveCloneFile of Program.Image as path. 0 or the error, also in LastError.
int SaveProgramImage(const std::string& path);
