// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between two images, as diff lists it and write --verify
// reports a read-back that is not what was written.
#pragma once

#include <string>

#include "core/radio_image.h"

// The CSV of the differences between images a and b (of one layout): the
// header "sheet,row,column,a,b", one line per cell on
// every sheet (EXPERT and the CH16/DSC rows included) whose text differs,
// with both texts as the sheet shows them; then one line per differing byte
// that no listed cell explains (bytes no cell shows, and bits a cell's text
// hides), with sheet "byte", the address in hexadecimal as row, the column
// empty and both values in hexadecimal.
std::string DifferenceListing(const ImageState& a, const ImageState& b);
