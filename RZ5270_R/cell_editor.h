// The single entry through which a sheet cell changes the radio image: it
// locates the cell's data, runs the input routine that fits the cell's kind
// with the key that started the edit, checks the result and writes it into
// the image. It never redraws: the caller shows the cell again from the
// image, so refused input simply shows the stored value.
#pragma once

#include <string>

// columnCode (in/out): the cell's code from the sheet template; row: the
// 0-based data row of the cell within its sheet; cellText (in/out): the
// text the cell shows now (its length is the cell width); key (in/out): the
// key that started the edit, on return the key that ended it. The cursor
// must stand at the cell's left end on the screen. Returns the ending key.
std::string EditCell(int& columnCode, int row, std::string& cellText, std::string& key);
