// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli check: each image, finished as write sends it, checked against
// the rules of the service; a finding a line on standard output, compiler
// style, and the counts of each image on standard error. An operand
// "radio" is the radio, read on the -p port.
#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "cli/clone_command.h"
#include "cli/plan_findings.h"
#include "cli/radio_read.h"
#include "core/radio_image.h"
#include "radio/finish_image.h"
#include "radio/plan_check.h"

namespace {
int CheckOperand(CommandContext& context, const std::string& operand) {
  ImageState image = StandardImage();
  if (const int status = LoadImageOperand(context, operand, image); status != ExitStatus::Ok)
    return status;
  FinishImage(image);
  const std::vector<PlanFinding> findings = InSheetOrder(CheckPlan(image));
  for (const PlanFinding& finding : findings)
    context.Out << operand << ": " << FindingLine(finding) << "\n";
  context.Err << operand << ": " << FindingCounts(findings) << "\n";
  return ErrorCount(findings) > 0 ? ExitStatus::PlanErrors : ExitStatus::Ok;
}

int RunCheck(CommandContext& context) {
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  const std::vector<std::string>& operands = context.Options.Operands;
  if (std::find(operands.begin(), operands.end(), RadioOperand) != operands.end())
    CatchEndSignals();
  int worst = ExitStatus::Ok;
  for (const std::string& operand : operands) {
    const int status = CheckOperand(context, operand);
    // A signal that stopped the radio's read ends the command.
    if (ExitForSignal() != ExitStatus::Ok) return status;
    worst = std::max(worst, status);
  }
  return worst;
}
}  // namespace

const CliCommand CheckCommand{
    "check",
    "FILE|radio ...",
    1,
    AnyOperands,
    "check images against the rules of the service (an operand radio reads the radio)",
    {PortOption},
    RunCheck};
