// rz5270-cli diff: two images compared cell by cell on every sheet, then
// the differing bytes that no listed cell explains; an operand "radio" is
// the radio, read on the -p port.
#include <unistd.h>

#include <ostream>

#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/clone_command.h"
#include "RZ5270_CLI/image_differences.h"
#include "RZ5270_CLI/image_files.h"
#include "RZ5270_CLI/radio_read.h"

namespace {
constexpr const char* RadioOperand = "radio";

int LoadOperand(const std::string& operand, CommandContext& context, std::string& memory) {
  if (operand == RadioOperand) {
    ProgressBar bar(STDERR_FILENO, context.Options.Has(QuietOption.Long));
    return ReadRadioImage(context, ChosenPort(context.Options), bar, "", memory);
  }
  if (!LoadImageFile(operand, context.Err)) return ExitStatus::FileFailure;
  memory = Image.RadioImage;
  return ExitStatus::Ok;
}

int RunDiff(CommandContext& context) {
  const std::vector<std::string>& operands = context.Options.Operands;
  if (operands.size() < 2)
    return UsageError(context, "diff: needs two images to compare, A B: each a clone file or " +
                                   std::string(RadioOperand) + " for the radio on -p");
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  if (operands[0] == RadioOperand || operands[1] == RadioOperand) CatchEndSignals();
  std::string images[2];
  for (size_t k = 0; k < 2; ++k)
    if (const int status = LoadOperand(operands[k], context, images[k]); status != ExitStatus::Ok)
      return status;
  context.Out << DifferenceListing(images[0], images[1]);
  return images[0] == images[1] ? ExitStatus::Ok : ExitStatus::Different;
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
