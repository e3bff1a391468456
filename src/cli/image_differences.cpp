// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/image_differences.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "cli/csv.h"
#include "cli/sheet_cells.h"
#include "core/radio_image.h"

namespace {
// Lists how two images differ, first by the text of their cells and then by the bytes those cells
// leave unexplained. The cell pass collects the indexes of the differing cells, and the byte pass
// tests each differing byte against that list, so the cells must come first.
constexpr const char* ByteSheet = "byte";

// Holds a reference, so the image must outlive it. Texts is indexed like NamedCells().
struct ImageTexts {
  const ImageState& Image;
  std::vector<std::string> Texts;  // one per NamedCells() entry
};

ImageTexts TextsOf(const ImageState& image) {
  ImageTexts texts{image, {}};
  for (const NamedCell& cell : NamedCells()) texts.Texts.push_back(ShownText(image, cell.Cell));
  return texts;
}

std::string Hex(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// True when one of the listed cells shows the byte at address: putting the
// other image's byte there changes the cell's text in either image.
bool Explained(int address, const ImageTexts& a, const ImageTexts& b,
               const std::vector<size_t>& listed) {
  // Both directions are tried, as a byte can matter to a cell's text in one image and not in the
  // other.
  for (const auto& [texts, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    // A copy, so that the swap of one byte leaves the compared images untouched.
    ImageState mixed = texts->Image;
    mixed.RadioImage[static_cast<size_t>(address)] =
        other->Image.RadioImage[static_cast<size_t>(address)];
    for (size_t i : listed)
      if (ShownText(mixed, NamedCells()[i].Cell) != texts->Texts[i]) return true;
  }
  return false;
}
}  // namespace

std::string DifferenceListing(const ImageState& first, const ImageState& second) {
  UseSheetTemplates();
  const ImageTexts a = TextsOf(first), b = TextsOf(second);
  std::string text = CsvRecord({"sheet", "row", "column", "a", "b"});
  std::vector<size_t> listed;
  for (size_t i = 0; i < NamedCells().size(); ++i) {
    if (a.Texts[i] == b.Texts[i]) continue;
    const NamedCell& cell = NamedCells()[i];
    text += CsvRecord({cell.Sheet, cell.Row, cell.Column, a.Texts[i], b.Texts[i]});
    listed.push_back(i);
  }
  const std::string& bytesA = first.RadioImage;
  const std::string& bytesB = second.RadioImage;
  // Both images must be of the same size, as the index runs over the first. The address shown is
  // the index plus ImageBase.
  for (size_t address = 0; address < bytesA.size(); ++address) {
    const int byteA = static_cast<unsigned char>(bytesA[address]);
    const int byteB = static_cast<unsigned char>(bytesB[address]);
    if (byteA != byteB && !Explained(static_cast<int>(address), a, b, listed))
      text += CsvRecord({ByteSheet, Hex(static_cast<int>(address) + first.ImageBase, 3), "",
                         Hex(byteA, 2), Hex(byteB, 2)});
  }
  return text;
}
