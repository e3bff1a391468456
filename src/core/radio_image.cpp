// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/radio_image.h"

#include <algorithm>
#include <cassert>

#include "base/text.h"

// Builds an image and reads or changes it by transceiver address, in bytes or in nibbles, and
// converts bytes to and from hexadecimal text. InitImage sets the base and the length that the
// accessors rely on, so it comes first; they subtract ImageBase to find the place in RadioImage.
// Writes replace bytes in place, so the length never changes after that.
ImageState StandardImage() {
  ImageState image;
  InitImage(image, 0x000, 0x1FF);
  // The last block, k = 31, starts at 496 and ends at 511, which is 0x1FF.
  for (int k = 0; k < StandardBlockCount; ++k) image.BlockTable.push_back({16 * k, 16});
  return image;
}

void InitImage(ImageState& image, int first, int last) {
  image.ImageBase = first;
  // last is inclusive, hence the + 1: 0x000 to 0x1FF gives 512 bytes.
  image.RadioImage.assign(static_cast<size_t>(last - first + 1), '\0');
}

std::string ReadImage(const ImageState& image, int address, int count) {
  const int offset = address - image.ImageBase;
  assert(offset >= 0 && offset <= static_cast<int>(image.RadioImage.size()));
  if (count <= 0) return {};
  // substr stops at the end of the image, so the result can be shorter than count: in the standard
  // image, address 510 with count 4 gives 2 bytes.
  return image.RadioImage.substr(static_cast<size_t>(offset), static_cast<size_t>(count));
}

void WriteImage(ImageState& image, int address, const std::string& bytes) {
  const int offset = address - image.ImageBase;
  const int size = static_cast<int>(image.RadioImage.size());
  assert(offset >= 0 && offset <= size);
  // Bytes that would run past the end are dropped, since replacing with more would lengthen the
  // image.
  const int n = std::min(static_cast<int>(bytes.size()), size - offset);
  if (n > 0)
    image.RadioImage.replace(static_cast<size_t>(offset), static_cast<size_t>(n), bytes, 0, n);
}

namespace {
// The offset of a transceiver address; callers pass addresses inside the image.
size_t ByteOffset(const ImageState& image, int address) {
  const int offset = address - image.ImageBase;
  assert(offset >= 0 && offset < static_cast<int>(image.RadioImage.size()));
  return static_cast<size_t>(offset);
}
}  // namespace

std::string ReadNibbles(const ImageState& image, int nibbleAddress, int count) {
  std::string values;
  values.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    const int n = nibbleAddress + i;
    // A nibble address is twice the byte address, plus 1 for the low half: 33 is the low half of
    // address 16.
    const auto byte = static_cast<unsigned char>(image.RadioImage[ByteOffset(image, n / 2)]);
    values.push_back(static_cast<char>(n % 2 == 0 ? byte >> 4 : byte & 0x0F));
  }
  return values;
}

void WriteNibbles(ImageState& image, int nibbleAddress, const std::string& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const int n = nibbleAddress + static_cast<int>(i);
    const int v = static_cast<unsigned char>(values[i]) & 0x0F;
    char& b = image.RadioImage[ByteOffset(image, n / 2)];
    const int old = static_cast<unsigned char>(b);
    // The other half of the byte is kept: writing 3 over 0xA5 gives 0x35 at an even nibble address
    // and 0xA3 at an odd one.
    b = static_cast<char>(n % 2 == 0 ? (old & 0x0F) | (v << 4) : (old & 0xF0) | v);
  }
}

namespace {
// A pair that is not hexadecimal reads as 0 in that digit.
int DigitOrZero(char c) {
  return std::max(HexDigitValue(c), 0);
}
}  // namespace

std::string HexToBytes(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  // A last digit without a partner is ignored: "1A2" gives the single byte 0x1A.
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<char>(DigitOrZero(text[i]) * 16 + DigitOrZero(text[i + 1])));
  return bytes;
}

std::string BytesToHex(const std::string& bytes) {
  static const char HexDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text.push_back(HexDigits[b >> 4]);
    text.push_back(HexDigits[b & 0x0F]);
  }
  return text;
}
