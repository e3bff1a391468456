// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/version.h"

// The macro must expand to a string literal, since it initialises a char array; the build has to
// define it.
const char ProgramVersion[] = RZ5270_VERSION;

std::string VersionText(const std::string& programName) {
  return programName + " " + ProgramVersion +
         "\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software; there is NO WARRANTY, to the extent permitted by law.\n";
}
