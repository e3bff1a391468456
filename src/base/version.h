// SPDX-License-Identifier: GPL-3.0-or-later
// The project's version, as every program prints it for --version.
#pragma once

#include <string>

extern const char ProgramVersion[];

// What --version prints: the program's name and version, then the licence
// and that there is no warranty, one line each.
std::string VersionText(const std::string& programName);
