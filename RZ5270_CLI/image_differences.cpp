/*
 * Compares two images by putting each in turn into the global Image and reading the text of every
 * named cell, then checks the differing bytes against the cells already listed. Image.RadioImage
 * is scratch space meanwhile: the helpers overwrite it and leave it so, and DifferenceListing
 * restores it at the end.
 */
#include "RZ5270_CLI/image_differences.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/csv.h"
#include "RZ5270_CLI/sheet_cells.h"

namespace {
constexpr const char* ByteSheet = "byte";

struct ImageTexts {
  std::string Bytes;
  std::vector<std::string> Texts;  // one per NamedCells() entry
};

ImageTexts TextsOf(const std::string& bytes) {
  ImageTexts texts{bytes, {}};
  Image.RadioImage = bytes;
  for (const NamedCell& cell : NamedCells()) texts.Texts.push_back(ShownText(cell.Cell));
  return texts;
}

// The digits do not count the prefix: Hex(10, 3) gives "0x00A".
std::string Hex(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// True when one of the listed cells shows the byte at address: putting the
// other image's byte there changes the cell's text in either image.
bool Explained(int address, const ImageTexts& a, const ImageTexts& b,
               const std::vector<size_t>& listed) {
  // Both directions are tried, because a byte's change can be hidden by the rest of one image and
  // show in the other.
  for (const auto& [image, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    // Starting again from the whole image makes the one byte the only change against the stored
    // texts.
    Image.RadioImage = image->Bytes;
    Image.RadioImage[static_cast<size_t>(address)] = other->Bytes[static_cast<size_t>(address)];
    for (size_t i : listed)
      if (ShownText(NamedCells()[i].Cell) != image->Texts[i]) return true;
  }
  return false;
}
}  // namespace

std::string DifferenceListing(const std::string& first, const std::string& second) {
  UseSheetTemplates();
  const std::string kept = Image.RadioImage;
  const ImageTexts a = TextsOf(first), b = TextsOf(second);
  std::string text = CsvRecord({"sheet", "row", "column", "a", "b"});
  std::vector<size_t> listed;
  for (size_t i = 0; i < NamedCells().size(); ++i) {
    // Both lists follow the order of NamedCells(), so one index means the same cell in each.
    if (a.Texts[i] == b.Texts[i]) continue;
    const NamedCell& cell = NamedCells()[i];
    text += CsvRecord({cell.Sheet, cell.Row, cell.Column, a.Texts[i], b.Texts[i]});
    listed.push_back(i);
  }
  // The second image is read at the same addresses, so it must be at least as long as the first.
  for (size_t address = 0; address < a.Bytes.size(); ++address) {
    const int byteA = static_cast<unsigned char>(a.Bytes[address]);
    const int byteB = static_cast<unsigned char>(b.Bytes[address]);
    if (byteA != byteB && !Explained(static_cast<int>(address), a, b, listed))
      text += CsvRecord({ByteSheet, Hex(static_cast<int>(address) + Image.ImageBase, 3), "",
                         Hex(byteA, 2), Hex(byteB, 2)});
  }
  Image.RadioImage = kept;
  return text;
}
