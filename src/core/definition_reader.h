// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the built-in definition text: items (decimal integers, "&h"/"&H"
// hexadecimal integers, quoted strings) taken one after the other from a
// line on, across line ends.
#pragma once

#include <string>
#include <vector>

struct DefinitionState {
  const std::vector<std::string>* Lines = nullptr;  // CP437 text lines, line 1 at index 0
  int Line = 1;                                     // current line, 1-based
  size_t Column = 0;                                // position inside the current line
};

extern DefinitionState Definitions;

void UseDefinitionText(const std::vector<std::string>& lines);
// Positions the reader at the first item of a line (1-based).
void PositionDefinitions(int line);
int ReadDefinitionInteger();
std::string ReadDefinitionString();
