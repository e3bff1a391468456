// SPDX-License-Identifier: GPL-3.0-or-later
// The transceiver memory as a value, with byte and nibble access
// and the hexadecimal text form used by clone files and clone frames.
#pragma once

#include <string>
#include <vector>

// One transfer block: the unit of clone files and clone frames.
struct MemoryBlock {
  int Address = 0;
  int Length = 0;
};

struct ImageState {
  std::string RadioImage;  // one byte per address, fixed length after InitImage
  int ImageBase = 0;
  std::vector<MemoryBlock> BlockTable;  // entries 1-32 at indices 0-31
};

// The blocks of the standard block table, 16 bytes each.
inline constexpr int StandardBlockCount = 32;

// A fresh image: 512 zero bytes at base 0 and the standard block table of
// 32 blocks of 16 bytes (what start-up reads from the definition text).
ImageState StandardImage();

void InitImage(ImageState& image, int first, int last);
std::string ReadImage(const ImageState& image, int address, int count);
void WriteImage(ImageState& image, int address, const std::string& bytes);
// Nibble strings carry raw values 0-15, one character per nibble.
std::string ReadNibbles(const ImageState& image, int nibbleAddress, int count);
void WriteNibbles(ImageState& image, int nibbleAddress, const std::string& values);
std::string HexToBytes(const std::string& text);
std::string BytesToHex(const std::string& bytes);
