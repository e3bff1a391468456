// rz5270-cli write: a clone file into the radio, finished as the
// interactive program finishes it, optionally read back and compared, and
// optionally with the radio's own identity kept.
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "L_RPF3/radio_image.h"
#include "L_RPF3/text.h"
#include "RZ5270_CLI/cli.h"
#include "RZ5270_CLI/clone_command.h"
#include "RZ5270_CLI/image_differences.h"
#include "RZ5270_CLI/image_files.h"
#include "RZ5270_CLI/radio_read.h"
#include "RZ5270_R/finish_image.h"
#include "RZ5270_R/memory_map.h"
#include "RZ5270_R/settings.h"

namespace {
const OptionSpec VerifyOption{"verify", 0, false, "read the radio back and compare"};
const OptionSpec KeepOption{"keep-identity", 'k', false, "keep the radio's own DSC ID and ATIS ID"};

constexpr int IdentityRows[] = {DscIdRow, AtisIdRow};
constexpr int IdentifierNibbles = 10;
constexpr int ChecksumNibbles = 2;
constexpr const char* Inhibit = "INHIBIT";

std::string CommonText(int row) {
  return TrimBlanks(SettingText(CommonLeftColumn, row));
}

bool HoldsIdentifier(int row) {
  const std::string text = CommonText(row);
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string IdentityText() {
  return "DSC ID " + CommonText(DscIdRow) + " and ATIS ID " + CommonText(AtisIdRow);
}

// Puts the radio's DSC ID and ATIS ID, digits and checksum byte, into the
// image nibble by nibble: the checksum bytes share their bytes with
// neighbouring nibbles, which stay the image's.
void KeepIdentity(const std::string& radio) {
  const std::string written = Image.RadioImage;
  std::vector<std::pair<int, std::string>> kept;
  Image.RadioImage = radio;
  for (int row : IdentityRows) {
    const Setting* identifier = FindSetting(CommonLeftColumn, row);
    kept.emplace_back(identifier->Address, ReadNibbles(identifier->Address, IdentifierNibbles));
    kept.emplace_back(identifier->Sub, ReadNibbles(identifier->Sub, ChecksumNibbles));
  }
  Image.RadioImage = written;
  for (const auto& [address, nibbles] : kept) WriteNibbles(address, nibbles);
}

std::string WriteFailureText(const CloneResult& result, const ClonePort& port, bool afterRead) {
  std::string text = CloneFailureText(result, port, CloneDirection::Write);
  if (result.Records > 0) return text + "; the radio may hold a partial image";
  if (afterRead)
    text += "; nothing was written: put the radio in clone mode again and repeat the command";
  return text;
}

// The read-back of --verify, compared with what was written; the
// differences are listed as diff lists them.
int Verify(CommandContext& context, const ClonePort& port, ProgressBar& bar,
           const std::string& written) {
  std::string radio;
  if (const int status =
          ReadRadioImage(context, port, bar, "; the write before it was done in full", radio);
      status != ExitStatus::Ok)
    return status;
  if (radio == written) return ExitStatus::Ok;
  context.Out << DifferenceListing(written, radio);
  Complain(context.Err, "the radio on " + port.Name + " holds something else than was written");
  return ExitStatus::Different;
}

int RunWrite(CommandContext& context) {
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  if (!LoadImageFile(context.Options.Operands[0], context.Err)) return ExitStatus::FileFailure;
  const bool keep = context.Options.Has(KeepOption.Long);
  const ClonePort port = ChosenPort(context.Options);
  CatchEndSignals();
  ProgressBar bar(STDERR_FILENO, context.Options.Has(QuietOption.Long));
  if (keep) {
    std::string radio;
    if (const int status =
            ReadRadioImage(context, port, bar, "; nothing was written into the radio", radio);
        status != ExitStatus::Ok)
      return status;
    KeepIdentity(radio);
  }
  FinishImage();
  // Said before the transfer, so that a wrong plan is noticed in time.
  Complain(context.Err, keep ? "keeping the radio's " + IdentityText()
                             : "writing " + IdentityText() + " into the radio");
  if (CommonText(TxWithoutAtisRow) == Inhibit && !HoldsIdentifier(AtisIdRow))
    Complain(context.Err,
             "warning: TX without ATIS is INHIBIT and there is no ATIS ID: the radio will not "
             "transmit until an ATIS ID is entered");
  std::string written = Image.RadioImage;
  const CloneResult result =
      RunCliClone(CloneDirection::Write, port, written, bar, SignalStop::AtSecond, context.Err);
  if (result.Outcome == CloneOutcome::Done) ArchiveOrWarn(context.Err, written, ArchiveKind::Write);
  if (result.Outcome == CloneOutcome::Cancelled) {
    Complain(context.Err, CloneFailureText(result, port, CloneDirection::Write));
    return ExitForSignal();
  }
  if (result.Outcome != CloneOutcome::Done) {
    Complain(context.Err, WriteFailureText(result, port, keep));
    return ExitStatus::PortFailure;
  }
  // The signal waited for the write to end; it ends the command now.
  if (const int status = ExitForSignal(); status != ExitStatus::Ok) return status;
  return context.Options.Has(VerifyOption.Long) ? Verify(context, port, bar, written)
                                                : ExitStatus::Ok;
}
}  // namespace

const CliCommand WriteCommand{"write",
                              "FILE",
                              1,
                              1,
                              "write the image in FILE into the radio",
                              {PortOption, VerifyOption, KeepOption, QuietOption},
                              RunWrite};
