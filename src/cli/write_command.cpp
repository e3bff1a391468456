// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli write: a clone file into the radio, finished as the
// interactive program finishes it, optionally read back and compared, and
// optionally with the radio's own identity kept.
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/clone_command.h"
#include "cli/image_differences.h"
#include "cli/image_files.h"
#include "cli/radio_read.h"
#include "core/radio_image.h"
#include "radio/finish_image.h"
#include "radio/memory_map.h"
#include "radio/settings.h"

namespace {
const OptionSpec VerifyOption{"verify", 0, false, "read the radio back and compare"};
const OptionSpec KeepOption{"keep-identity", 'k', false, "keep the radio's own DSC ID and ATIS ID"};

constexpr int IdentityRows[] = {DscIdRow, AtisIdRow};
constexpr int IdentifierNibbles = 10;
constexpr int ChecksumNibbles = 2;
constexpr const char* Inhibit = "INHIBIT";

std::string CommonText(ImageState& image, int row) {
  return TrimBlanks(SettingText(image, CommonLeftColumn, row));
}

bool HoldsIdentifier(ImageState& image, int row) {
  const std::string text = CommonText(image, row);
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string IdentityText(ImageState& image) {
  return "DSC ID " + CommonText(image, DscIdRow) + " and ATIS ID " + CommonText(image, AtisIdRow);
}

// Puts the radio's DSC ID and ATIS ID, digits and checksum byte, into the
// image nibble by nibble: the checksum bytes share their bytes with
// neighbouring nibbles, which stay the image's.
void KeepIdentity(ImageState& image, const ImageState& radio) {
  for (int row : IdentityRows) {
    const Setting* identifier = FindSetting(CommonLeftColumn, row);
    WriteNibbles(image, identifier->Address,
                 ReadNibbles(radio, identifier->Address, IdentifierNibbles));
    WriteNibbles(image, identifier->Sub, ReadNibbles(radio, identifier->Sub, ChecksumNibbles));
  }
}

std::string WriteFailureText(const CloneResult& result, const ClonePort& port, bool afterRead) {
  std::string text = CloneFailureText(result, port, CloneDirection::Write);
  // Once the radio has taken the request, what it stores of a write cut
  // short is not known.
  if (result.RequestEchoed)
    return text + "; the radio may hold a partial image: write again, with the radio in clone mode";
  if (afterRead)
    text += "; nothing was written: put the radio in clone mode again and repeat the command";
  return text;
}

// The read-back of --verify, compared with what was written; the
// differences are listed as diff lists them.
int Verify(CommandContext& context, const ClonePort& port, ProgressBar& bar,
           const ImageState& written) {
  ImageState radio = written;
  if (const int status =
          ReadRadioImage(context, port, bar, "; the write before it was done in full", radio);
      status != ExitStatus::Ok)
    return status;
  if (radio.RadioImage == written.RadioImage) return ExitStatus::Ok;
  context.Out << DifferenceListing(written, radio);
  Complain(context.Err, "the radio on " + port.Name + " holds something else than was written");
  return ExitStatus::Different;
}

int RunWrite(CommandContext& context) {
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  const std::string file = context.Options.Operands[0];
  ImageState image = StandardImage();
  if (!LoadImageFile(image, file, context.Err)) return ExitStatus::FileFailure;
  const bool keep = context.Options.Has(KeepOption.Long);
  const ClonePort port = ChosenPort(context.Options);
  CatchEndSignals();
  ProgressBar bar(STDERR_FILENO, context.Options.Has(QuietOption.Long));
  if (keep) {
    ImageState radio = image;
    if (const int status =
            ReadRadioImage(context, port, bar, "; nothing was written into the radio", radio);
        status != ExitStatus::Ok)
      return status;
    KeepIdentity(image, radio);
  }
  FinishImage(image);
  // Said before the transfer, so that a wrong plan is noticed in time.
  Complain(context.Err, keep ? "keeping the radio's " + IdentityText(image)
                             : "writing " + IdentityText(image) + " into the radio");
  if (CommonText(image, TxWithoutAtisRow) == Inhibit && !HoldsIdentifier(image, AtisIdRow))
    Complain(context.Err,
             "warning: TX without ATIS is INHIBIT and there is no ATIS ID: the radio will not "
             "transmit until an ATIS ID is entered");
  ImageState written = image;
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
  const std::string wrote = "wrote " + std::to_string(written.RadioImage.size()) + " bytes from " +
                            file + " into the radio on " + port.Name;
  if (!context.Options.Has(VerifyOption.Long)) {
    TellDone(context.Err, bar, wrote);
    return ExitStatus::Ok;
  }
  const int status = Verify(context, port, bar, written);
  if (status == ExitStatus::Ok)
    TellDone(context.Err, bar,
             wrote + " and read them back; verified: the radio holds what was written");
  return status;
}
}  // namespace

const CliCommand WriteCommand{"write",
                              "FILE",
                              1,
                              1,
                              "write the image in FILE into the radio",
                              {PortOption, VerifyOption, KeepOption, QuietOption},
                              RunWrite};
