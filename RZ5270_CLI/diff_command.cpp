// rz5270-cli diff: two images compared cell by cell on every sheet, then
// the differing bytes that no listed cell explains.
#include <cstdio>
#include <ostream>

#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/csv.h"
#include "RZ5270_CLI/image_files.h"
#include "RZ5270_CLI/radio_read.h"
#include "RZ5270_CLI/sheet_cells.h"

namespace {
constexpr const char* RadioOperand = "radio";
constexpr const char* ByteSheet = "byte";

struct ImageTexts {
  std::string Bytes;
  std::vector<std::string> Texts;  // one per NamedCells() entry
};

int LoadOperand(const std::string& operand, CommandContext& context) {
  if (operand == RadioOperand) return ReadRadioImage(context.Options.Value("port", "1"), context);
  return LoadImageFile(operand, context.Err) ? ExitStatus::Ok : ExitStatus::FileFailure;
}

std::vector<std::string> ShownTexts(const std::vector<size_t>& which) {
  std::vector<std::string> texts;
  for (size_t i : which) texts.push_back(ShownText(NamedCells()[i].Cell));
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
  for (const auto& [image, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    Image.RadioImage = image->Bytes;
    Image.RadioImage[static_cast<size_t>(address)] = other->Bytes[static_cast<size_t>(address)];
    for (size_t i : listed)
      if (ShownText(NamedCells()[i].Cell) != image->Texts[i]) return true;
  }
  return false;
}

int RunDiff(CommandContext& context) {
  UseSheetTemplates();
  std::vector<size_t> every(NamedCells().size());
  for (size_t i = 0; i < every.size(); ++i) every[i] = i;
  ImageTexts images[2];
  for (int k = 0; k < 2; ++k) {
    const int status = LoadOperand(context.Options.Operands[static_cast<size_t>(k)], context);
    if (status != ExitStatus::Ok) return status;
    images[k] = {Image.RadioImage, ShownTexts(every)};
  }
  const ImageTexts &a = images[0], &b = images[1];
  std::string text = CsvRecord({"sheet", "row", "column", "a", "b"});
  std::vector<size_t> listed;
  for (size_t i : every) {
    if (a.Texts[i] == b.Texts[i]) continue;
    const NamedCell& cell = NamedCells()[i];
    text += CsvRecord({cell.Sheet, cell.Row, cell.Column, a.Texts[i], b.Texts[i]});
    listed.push_back(i);
  }
  for (size_t address = 0; address < a.Bytes.size(); ++address) {
    const int byteA = static_cast<unsigned char>(a.Bytes[address]);
    const int byteB = static_cast<unsigned char>(b.Bytes[address]);
    if (byteA != byteB && !Explained(static_cast<int>(address), a, b, listed))
      text += CsvRecord({ByteSheet, Hex(static_cast<int>(address) + Image.ImageBase, 3), "",
                         Hex(byteA, 2), Hex(byteB, 2)});
  }
  context.Out << text;
  return a.Bytes == b.Bytes ? ExitStatus::Ok : ExitStatus::Different;
}
}  // namespace

const CliCommand DiffCommand{
    "diff",
    "A B",
    2,
    2,
    "compare two images cell by cell (an operand radio reads the radio)",
    {{"port", 'p', true, "PORT  the radio's port: a device path, or 1 or 2"},
     {"quiet", 'q', false, "no progress bar while the radio is read"}},
    RunDiff};
