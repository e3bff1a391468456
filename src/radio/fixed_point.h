// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal texts with a fixed number of fraction digits: parsing typed
// numbers and laying out number texts in fixed widths.
#pragma once

#include <string>

// For each character of text whose presence in set equals inSet, puts the
// first character of replacement in its place. Nothing happens when text,
// set or replacement is empty.
void ReplaceChars(std::string& text, const std::string& set, const std::string& replacement,
                  bool inSet);

// The decimal number in text scaled by 10^n ("156.05", 6 -> 156050000), or
// -1 for text that is not a plain decimal number or has ten digits or more
// once scaled. An empty text gives 0.
int ParseFixedPoint(const std::string& text, int n);

// digits with n + 1 leading zeros and a point before the last n characters.
std::string InsertDecimalPoint(const std::string& digits, int n);

// text laid out as integerWidth characters (right-aligned, cut from the
// left), then point and fractionWidth fraction digits (zero-padded, cut)
// when fractionWidth is not 0. Empty when the fraction holds point again.
std::string AlignDecimal(const std::string& text, int integerWidth, int fractionWidth,
                         const std::string& point);
