// The transceiver memory held by the program, with byte and nibble access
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

extern ImageState Image;

// Starts the image state afresh: 512 zero bytes at base 0 and the standard
// block table of 32 blocks of 16 bytes (what start-up reads from the
// definition text).
void ResetImageState();

void InitImage(int first, int last);
std::string ReadImage(int address, int count);
void WriteImage(int address, const std::string& bytes);
// Nibble strings carry raw values 0-15, one character per nibble.
std::string ReadNibbles(int nibbleAddress, int count);
void WriteNibbles(int nibbleAddress, const std::string& values);
std::string HexToBytes(const std::string& text);
std::string BytesToHex(const std::string& bytes);
