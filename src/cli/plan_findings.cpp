// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plan_findings.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/text.h"
#include "cli/csv.h"
#include "cli/sheet_cells.h"

namespace {
using CellKey = std::tuple<int, int, int>;

// Where each cell stands among the named cells, by sheet, column and row.
const std::map<CellKey, size_t>& CellPlaces() {
  // Built once, on the first call, and kept for the whole run; the templates are put in use before
  // NamedCells is read.
  static const std::map<CellKey, size_t> Places = [] {
    UseSheetTemplates();
    std::map<CellKey, size_t> places;
    const std::vector<NamedCell>& cells = NamedCells();
    // emplace keeps the first entry, so a cell listed twice has its earlier place.
    for (size_t i = 0; i < cells.size(); ++i)
      places.emplace(CellKey{cells[i].Cell.Sheet, cells[i].Cell.ColumnCode, cells[i].Cell.Row}, i);
    return places;
  }();
  return Places;
}

// Every cell a rule looks at is a named cell.
size_t PlaceOf(const SheetCell& cell) {
  // at throws std::out_of_range for a cell that is not in the map, rather than inventing a place
  // for it.
  return CellPlaces().at(CellKey{cell.Sheet, cell.ColumnCode, cell.Row});
}

}  // namespace

std::vector<PlanFinding> InSheetOrder(std::vector<PlanFinding> findings) {
  // The stable sort leaves several findings on one cell in the order they came in.
  std::stable_sort(
      findings.begin(), findings.end(),
      [](const PlanFinding& a, const PlanFinding& b) { return PlaceOf(a.Cell) < PlaceOf(b.Cell); });
  return findings;
}

std::string FindingLine(const PlanFinding& finding) {
  const size_t place = PlaceOf(finding.Cell);  // first: it puts the sheet templates in use
  const NamedCell& cell = NamedCells()[place];
  const std::string names =
      CsvField(cell.Sheet) + "," + CsvField(cell.Row) + "," + CsvField(cell.Column);
  return std::string(finding.Kind == FindingKind::Error ? "error" : "warning") + ": " + names +
         ": " + finding.Text;
}

int ErrorCount(const std::vector<PlanFinding>& findings) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const PlanFinding& f) {
    return f.Kind == FindingKind::Error;
  }));
}

std::string FindingCounts(const std::vector<PlanFinding>& findings) {
  // Whatever is not an error counts as a warning, as in FindingLine: 5 findings with 2 errors make
  // 3 warnings.
  const int errors = ErrorCount(findings);
  return CountOf(errors, "error") + ", " +
         CountOf(static_cast<int>(findings.size()) - errors, "warning");
}
