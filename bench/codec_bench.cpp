// SPDX-License-Identifier: GPL-3.0-or-later
// Formatting every cell of the largest sheet, INT PRIVATE CHANNEL: 62 rows
// of 10 flag cells, from an image of mixed bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/radio_image.h"
#include "radio/cell_text.h"
#include "radio/channel_record.h"
#include "radio/sheet_codes.h"
#include "tui/program_state.h"

namespace {
// The INT PRIVATE column codes and widths, left table then right table.
constexpr int ColumnCodes[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
constexpr int ColumnWidth = 1;
constexpr int Rows = 62;

void BM_FormatIntPrivateSheet(benchmark::State& state) {
  ResetProgramState();
  for (int i = 0; i < 512; ++i)
    WriteImage(Program.Image, i, std::string(1, static_cast<char>(i * 73 + 5)));
  for (auto _ : state) {
    for (int row = 0; row < Rows; ++row) {
      for (int code : ColumnCodes) {
        int width = ColumnWidth;
        benchmark::DoNotOptimize(
            FormatCell(Program.Image, IntPrivateSheet, code, row, width, true));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * Rows * std::size(ColumnCodes));
}
BENCHMARK(BM_FormatIntPrivateSheet)->Unit(benchmark::kMicrosecond);
}  // namespace
