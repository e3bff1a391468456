// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in definition text (error texts, menus, sheet templates, memory
// ranges, transfer blocks) in code page 437, line 1 at index 0. Compiled into
// the program from data/definitions.txt by the build.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& BuiltInDefinitionText();
