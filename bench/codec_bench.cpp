// Formatting every cell of the largest sheet, INT PRIVATE CHANNEL: 62 rows
// of 10 flag cells, from an image of mixed bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_R/cell_text.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/menu_codes.h"

namespace {
// The INT PRIVATE column codes and widths, left table then right table.
constexpr int ColumnCodes[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
constexpr int ColumnWidth = 1;
constexpr int Rows = 62;

void BM_FormatIntPrivateSheet(benchmark::State& state) {
  ResetProgramState();
  ResetImageState();
  BuildChannelNameTable();
  for (int i = 0; i < 512; ++i) WriteImage(i, std::string(1, static_cast<char>(i * 73 + 5)));
  for (auto _ : state) {
    for (int row = 0; row < Rows; ++row) {
      for (int code : ColumnCodes) {
        int width = ColumnWidth;
        benchmark::DoNotOptimize(FormatCell(IntPrivateSheet, code, row, width, true));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * Rows * std::size(ColumnCodes));
}
BENCHMARK(BM_FormatIntPrivateSheet)->Unit(benchmark::kMicrosecond);
}  // namespace
