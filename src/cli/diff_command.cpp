// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli diff: two images compared cell by cell on every sheet, then
// the differing bytes that no listed cell explains; an operand "radio" is
// the radio, read on the -p port.
#include <ostream>

#include "cli/cli.h"
#include "cli/clone_command.h"
#include "cli/image_differences.h"
#include "cli/radio_read.h"
#include "core/radio_image.h"

namespace {
int RunDiff(CommandContext& context) {
  const std::vector<std::string>& operands = context.Options.Operands;
  if (operands.size() < 2)
    return UsageError(context, "diff: needs two images to compare, A B: each a clone file or " +
                                   std::string(RadioOperand) + " for the radio on -p");
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  if (operands[0] == RadioOperand || operands[1] == RadioOperand) CatchEndSignals();
  ImageState images[2] = {StandardImage(), StandardImage()};
  for (size_t k = 0; k < 2; ++k)
    if (const int status = LoadImageOperand(context, operands[k], images[k]);
        status != ExitStatus::Ok)
      return status;
  context.Out << DifferenceListing(images[0], images[1]);
  return images[0].RadioImage == images[1].RadioImage ? ExitStatus::Ok : ExitStatus::Different;
}
}  // namespace

// Fewer than two operands are RunDiff's to tell: it says what they may be.
const CliCommand DiffCommand{"diff",
                             "A B",
                             0,
                             2,
                             "compare two images cell by cell (an operand radio reads the radio)",
                             {PortOption, QuietOption},
                             RunDiff};
