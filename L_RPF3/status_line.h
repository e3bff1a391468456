// The status line on the last screen row: file name, progress texts, errors.
#pragma once

#include <string>

inline const std::string ProductLabel = "RZ-5270(FOR SB-R40)";

void ShowStatus(const std::string& message);
void PaintStatusLine(int foreground, int background, const std::string& text);
// The colours that reproduce the attribute of a screen cell.
void CellColours(int row, int column, int& foreground, int& background);
