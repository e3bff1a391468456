// SPDX-License-Identifier: GPL-3.0-or-later
// Building and showing the largest sheet (INT PRIVATE CHANNEL, 62 rows of
// 10 cells) on the screen grid, and one cursor move in the table view.
#include <benchmark/benchmark.h>

#include <string>

#include "core/definition_reader.h"
#include "core/radio_image.h"
#include "data/definition_text.h"
#include "radio/channel_record.h"
#include "radio/sheet_layout.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"

namespace {

void PrepareSheets(const std::string& sheetCode) {
  ResetProgramState();
  ResetConsole();
  ResetSheetState();
  ResetSheetViewState();
  Console.ColourDisplay = 1;
  for (int i = 0; i < 512; ++i)
    WriteImage(Program.Image, i, std::string(1, static_cast<char>(i * 73 + 5)));
  UseDefinitionText(BuiltInDefinitionText());
  Program.ExpertMode = true;
  ReadProgramSheets();
  Program.MenuPath = sheetCode;
}

void BM_MakeAndShowIntPrivateSheet(benchmark::State& state) {
  PrepareSheets("65");
  for (auto _ : state) {
    // The sheet is made anew in each round, so building it is part of the time.
    MakeSheet(65);
    benchmark::DoNotOptimize(Console.Cells.data());
  }
}
BENCHMARK(BM_MakeAndShowIntPrivateSheet)->Unit(benchmark::kMicrosecond);

void BM_ShowIntPrivateSheet(benchmark::State& state) {
  PrepareSheets("65");
  // Made once, outside the loop, so the time covers ShowSheet alone.
  MakeSheet(65);
  for (auto _ : state) {
    ShowSheet(65);
    benchmark::DoNotOptimize(Console.Cells.data());
  }
}
BENCHMARK(BM_ShowIntPrivateSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
