// SPDX-License-Identifier: GPL-3.0-or-later
// The programs and files a benchmark uses, as the build left them.
#pragma once

#include <string>

// name beside this benchmark or in the build directory above it; name
// itself when neither has it.
std::string BesideBenchmark(const std::string& name);

// The program the environment variable names (RZ5270_SIM, RZ5270_CLI), else
// BesideBenchmark(name).
std::string BuiltProgram(const char* variable, const std::string& name);
