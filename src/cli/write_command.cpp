// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli write: a clone file into the radio, finished as the
// interactive program finishes it and checked against the rules of the
// service first. The radio is read before it is written, so that a copy of
// what it held is kept and its own identity is never replaced unasked;
// optionally the radio's identity is kept, and the write read back and
// compared.
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/clone_command.h"
#include "cli/image_differences.h"
#include "cli/image_files.h"
#include "cli/plan_findings.h"
#include "cli/radio_read.h"
#include "core/clone_protocol.h"
#include "core/radio_image.h"
#include "radio/finish_image.h"
#include "radio/maritime_identities.h"
#include "radio/memory_map.h"
#include "radio/plan_check.h"
#include "radio/settings.h"

namespace {
const OptionSpec VerifyOption{"verify", 0, false, "read the radio back and compare"};
const OptionSpec KeepOption{"keep-identity", 'k', false, "keep the radio's own DSC ID and ATIS ID"};
const OptionSpec ReplaceOption{"replace-identity", 0, false,
                               "write the file's DSC ID and ATIS ID over the radio's own"};
const OptionSpec NoBackupOption{"no-backup", 0, false,
                                "do not read the radio first: no copy kept, identity not compared"};
const OptionSpec ForceOption{"force", 0, false, "write even when the plan has errors"};

constexpr int IdentityRows[] = {DscIdRow, AtisIdRow};
constexpr int IdentifierNibbles = 10;
constexpr int ChecksumNibbles = 2;
constexpr const char* OffText = "OFF";
constexpr const char* NoBackupLine =
    "not reading the radio first: no copy kept, identity not compared";

// What the steps of one write share.
struct WriteRun {
  CommandContext& Context;
  std::string File;
  bool Keep, Replace, NoBackup, Force;
  ClonePort Port;
  ArchivedCopy Earlier;  // the copy of the first read
};

std::string CommonText(ImageState& image, int row) {
  return TrimBlanks(SettingText(image, CommonLeftColumn, row));
}

// "DSC ID 2320890010 (MMSI 232089001, ...) and ATIS ID OFF".
std::string NamedIdentity(ImageState& image) {
  const std::string dscId = CommonText(image, DscIdRow), atisId = CommonText(image, AtisIdRow);
  return "DSC ID " + dscId + DscIdOwner(dscId) + " and ATIS ID " + atisId + AtisIdOwner(atisId);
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

// The radio holds an identity that the image would replace: one that is
// not OFF and differs from the image's.
bool ReplacesIdentity(ImageState& image, ImageState& radio) {
  for (int row : IdentityRows) {
    const std::string held = CommonText(radio, row);
    if (held != OffText && held != CommonText(image, row)) return true;
  }
  return false;
}

// Which findings a step tells: a write that keeps the radio's identity
// tells the plan's findings on the other cells, and after the first read
// those on the identity it keeps.
enum class FindingCells { All, OwnIdentity, OtherThanOwnIdentity };

std::vector<PlanFinding> FindingsOn(const ImageState& image, FindingCells cells) {
  std::vector<PlanFinding> findings = CheckPlan(image);
  if (cells != FindingCells::All)
    std::erase_if(findings, [&](const PlanFinding& finding) {
      return IsOwnIdentityCell(finding.Cell) != (cells == FindingCells::OwnIdentity);
    });
  return InSheetOrder(findings);
}

void TellFindings(std::ostream& err, const std::string& source,
                  const std::vector<PlanFinding>& findings) {
  for (const PlanFinding& finding : findings) Complain(err, source + ": " + FindingLine(finding));
}

// The plan's own findings; with errors the write stops here, unless forced.
int CheckFilePlan(WriteRun& run, const ImageState& image) {
  const std::vector<PlanFinding> findings =
      FindingsOn(image, run.Keep ? FindingCells::OtherThanOwnIdentity : FindingCells::All);
  TellFindings(run.Context.Err, run.File, findings);
  if (ErrorCount(findings) == 0 || run.Force) return ExitStatus::Ok;
  Complain(run.Context.Err, run.File + ": " + FindingCounts(findings) +
                                ": nothing was written (--force writes it all the same)");
  return ExitStatus::FileFailure;
}

// "the radio's earlier image is in PATH", or why no copy was kept.
std::string EarlierCopyText(const ArchivedCopy& copy) {
  if (!copy.Path.empty()) return "the radio's earlier image is in " + copy.Path;
  return "no copy of the radio's earlier image was kept: " +
         (copy.Problem.empty() ? std::string(ArchiveOffText) : copy.Problem);
}

// Reads the radio before the write, tells where its copy went, and with
// --keep-identity puts its identity into the image; without, stops a write
// that would replace the radio's identity unasked.
int ReadRadioFirst(WriteRun& run, ProgressBar& bar, ImageState& image) {
  CommandContext& context = run.Context;
  if (run.NoBackup) {
    Complain(context.Err, NoBackupLine);
    return ExitStatus::Ok;
  }
  ImageState radio = image;
  const std::string remedy =
      run.Keep ? ""
               : "; --no-backup writes without reading first (no copy kept, identity not compared)";
  if (const int status =
          ReadRadioImage(context, run.Port, bar, "; nothing was written into the radio", remedy,
                         radio, &run.Earlier);
      status != ExitStatus::Ok)
    return status;
  Complain(context.Err,
           (run.Earlier.Path.empty() ? "warning: " : "") + EarlierCopyText(run.Earlier));
  if (run.Keep) {
    KeepIdentity(image, radio);
    std::vector<PlanFinding> findings = FindingsOn(image, FindingCells::OwnIdentity);
    // The write does not change the radio's own identity: nothing to stop.
    for (PlanFinding& finding : findings) finding.Kind = FindingKind::Warning;
    TellFindings(context.Err, RadioOperand, findings);
    return ExitStatus::Ok;
  }
  if (!ReplacesIdentity(image, radio)) return ExitStatus::Ok;
  if (run.Replace) {
    Complain(context.Err,
             "replacing the radio's " + NamedIdentity(radio) + " (--replace-identity)");
    return ExitStatus::Ok;
  }
  Complain(context.Err, "the radio on " + run.Port.Name + " holds " + NamedIdentity(radio) + "; " +
                            run.File + " has " + NamedIdentity(image) +
                            ": nothing was written; -k (--keep-identity) writes the plan keeping "
                            "the radio's identity, --replace-identity writes the file's");
  return ExitStatus::FileFailure;
}

// A write that failed after the first read: what became of the radio, the
// copy of what it held, and the way on.
void TellFailureAfterRead(const WriteRun& run, const CloneResult& result) {
  const ClonePort& port = run.Port;
  std::string text = CloneFailureText(result, port, CloneDirection::Write);
  // The radio answered the read on this port: a missing echo now is the
  // radio, not the cable.
  if (result.Outcome == CloneOutcome::NoEcho)
    text = "the radio on " + port.Name + " did not answer the write within " +
           std::to_string(static_cast<int>(CloneLink.TimeoutSeconds)) +
           " seconds: it may have left clone mode after sending";
  text += result.RequestEchoed ? "; the radio may hold a partial image" : "; nothing was written";
  Complain(run.Context.Err, text);
  Complain(run.Context.Err,
           EarlierCopyText(run.Earlier) +
               (run.Keep ? "; put the radio in clone mode again and repeat the command"
                         : "; the identities were compared: put the radio in clone mode again "
                           "and run the same command with --no-backup"));
}

void TellFailure(const WriteRun& run, const CloneResult& result) {
  if (!run.NoBackup) return TellFailureAfterRead(run, result);
  std::string text = CloneFailureText(result, run.Port, CloneDirection::Write);
  // Once the radio has taken the request, what it stores of a write cut
  // short is not known.
  if (result.RequestEchoed)
    text += "; the radio may hold a partial image: write again, with the radio in clone mode";
  Complain(run.Context.Err, text);
}

// The read-back of --verify, compared with what was written; the
// differences are listed as diff lists them.
int Verify(CommandContext& context, const ClonePort& port, ProgressBar& bar,
           const ImageState& written) {
  ImageState radio = written;
  if (const int status =
          ReadRadioImage(context, port, bar, "; the write before it was done in full", "", radio);
      status != ExitStatus::Ok)
    return status;
  if (radio.RadioImage == written.RadioImage) return ExitStatus::Ok;
  context.Out << DifferenceListing(written, radio);
  Complain(context.Err, "the radio on " + port.Name + " holds something else than was written");
  return ExitStatus::Different;
}

// The transfer, the archive copy of what was sent, and the closing line.
int Transfer(WriteRun& run, ProgressBar& bar, const ImageState& image) {
  CommandContext& context = run.Context;
  ImageState written = image;
  const CloneResult result =
      RunCliClone(CloneDirection::Write, run.Port, written, bar, SignalStop::AtSecond, context.Err);
  if (result.Outcome == CloneOutcome::Done) ArchiveOrWarn(context.Err, written, ArchiveKind::Write);
  if (result.Outcome == CloneOutcome::Cancelled) {
    Complain(context.Err, CloneFailureText(result, run.Port, CloneDirection::Write));
    return ExitForSignal();
  }
  if (result.Outcome != CloneOutcome::Done) {
    TellFailure(run, result);
    return ExitStatus::PortFailure;
  }
  // The signal waited for the write to end; it ends the command now.
  if (const int status = ExitForSignal(); status != ExitStatus::Ok) return status;
  const std::string wrote = "wrote " + std::to_string(written.RadioImage.size()) + " bytes from " +
                            run.File + " into the radio on " + run.Port.Name;
  if (!context.Options.Has(VerifyOption.Long)) {
    TellDone(context.Err, bar, wrote);
    return ExitStatus::Ok;
  }
  const int status = Verify(context, run.Port, bar, written);
  if (status == ExitStatus::Ok)
    TellDone(context.Err, bar,
             wrote + " and read them back; verified: the radio holds what was written");
  return status;
}

int RunWrite(CommandContext& context) {
  if (const int status = EmptyPortError(context); status != ExitStatus::Ok) return status;
  const ParsedOptions& options = context.Options;
  WriteRun run{context,
               options.Operands[0],
               options.Has(KeepOption.Long),
               options.Has(ReplaceOption.Long),
               options.Has(NoBackupOption.Long),
               options.Has(ForceOption.Long),
               ChosenPort(options),
               {}};
  if (run.NoBackup && run.Keep)
    return UsageError(context,
                      "write: --no-backup and --keep-identity exclude each other: the radio's "
                      "identity is what the first read finds");
  if (run.Keep && run.Replace)
    return UsageError(context, "write: give only one of --keep-identity and --replace-identity");
  ImageState image = StandardImage();
  if (!LoadImageFile(image, run.File, context.Err)) return ExitStatus::FileFailure;
  FinishImage(image);
  if (const int status = CheckFilePlan(run, image); status != ExitStatus::Ok) return status;
  CatchEndSignals();
  ProgressBar bar(STDERR_FILENO, options.Has(QuietOption.Long));
  if (const int status = ReadRadioFirst(run, bar, image); status != ExitStatus::Ok) return status;
  // Said before the transfer, so that a wrong plan is noticed in time.
  Complain(context.Err, run.Keep ? "keeping the radio's " + NamedIdentity(image)
                                 : "writing " + NamedIdentity(image) + " into the radio");
  return Transfer(run, bar, image);
}
}  // namespace

const CliCommand WriteCommand{
    "write",
    "FILE",
    1,
    1,
    "check the image in FILE and write it into the radio, keeping a copy of what the radio held",
    {PortOption, VerifyOption, KeepOption, ReplaceOption, NoBackupOption, ForceOption, QuietOption},
    RunWrite};
