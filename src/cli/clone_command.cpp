// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/clone_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>

#include "cli/cli.h"
#include "cli/port_survey.h"
#include "core/radio_image.h"
#include "core/serial_port.h"
#include "core/transceiver_model.h"
#include "platform/signals.h"

namespace {
constexpr const char* DefaultPort = "1";
constexpr int NumberedPorts[] = {1, 2};
constexpr const char* PortsHint =
    "; `rz5270-cli ports` lists the serial ports, -p PORT chooses one";

// What keeps a port busy when the survey finds no holder: the descriptors
// of other users' processes are not shown, and the exclusive use a program
// set outlives it while another end holds the line open.
constexpr const char* NoHolderFound =
    "no program of yours holds it; another user's program may, or one that ended left it "
    "exclusive: unplug the adapter and plug it in again";

constexpr const char* WriteGoesOn =
    "the write goes on to its end, so that the radio holds a whole image; a second Ctrl-C "
    "or SIGTERM stops it at once, leaving part of one";

// The bar as the clone link's progress sink, and the counted signals as its
// stop. A signal that does not stop the transfer is answered at once, so
// that nobody takes the silence for a hang and signals again.
class CliCloneLink : public CloneProgress, public CloneCancel {
 public:
  CliCloneLink(ProgressBar& bar, SignalStop stop, std::ostream& err)
      : bar_(bar), stop_(stop), err_(err) {}
  // Told as each record goes out (a write) or comes in (a read).
  void Show(size_t done, size_t, int) override {
    recordsMoving_ = true;
    bar_.Records(static_cast<int>(done));
  }
  int Descriptor() override { return EndSignalDescriptor(); }
  bool Cancelled() override {
    TakeEndSignalWakes();
    const int signals = EndSignalCount();
    // Until a record has gone out the radio still holds a whole image:
    // nothing is gained by writing on.
    const bool atFirst = stop_ == SignalStop::AtFirst || !recordsMoving_;
    if (!atFirst && signals == 1 && !told_) {
      told_ = true;
      bar_.Finish();
      Complain(err_, WriteGoesOn);
    }
    return signals >= (atFirst ? 1 : 2);
  }

 private:
  ProgressBar& bar_;
  SignalStop stop_;
  std::ostream& err_;
  bool recordsMoving_ = false;
  bool told_ = false;
};

// Why this user may not open device, from its mode, owner and group.
std::string AccessText(const std::string& device) {
  struct stat node {};
  if (stat(device.c_str(), &node) != 0) return GroupHint;
  // The mode may allow it while a security module refuses: the hint stays.
  const PortAccess access = AccessFor(node.st_mode, node.st_uid, node.st_gid, CurrentUser());
  if (access.Why.find("dialout") != std::string::npos) return access.Why;
  return access.Why + "; " + GroupHint;
}

std::string BusyText(const std::string& device) {
  const std::string root = SystemRoot();
  std::string holders;
  for (const std::string& holder : PortHolders(root, DeviceBehind(root, device)))
    holders += (holders.empty() ? "" : "; ") + holder;
  return holders.empty() ? NoHolderFound : holders;
}

std::string OpenFailureText(int error, const ClonePort& port) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permission denied on " + port.Name + ": " + AccessText(port.Device);
    case EBUSY:
      return port.Name + " is busy: " + BusyText(port.Device);
    case ENOTTY:
      return port.Name + " is not a serial device";
    case ENOENT:
      // "-p 3" is a name in the current folder: say what PORT may be.
      return port.Name + " does not exist" +
             (port.Device.find('/') == std::string::npos ? " (PORT is 1, 2 or a device path)" : "");
    default:
      return "cannot open " + port.Name + ": " + std::strerror(error);
  }
}
}  // namespace

ClonePort ChosenPort(const ParsedOptions& options) {
  const std::string given = options.Value(PortOption.Long, DefaultPort);
  for (int number : NumberedPorts)
    if (given == std::to_string(number)) {
      const std::string device = PortDevicePath(number);
      return {device, device + " (port " + given + ")"};
    }
  return {given, given};
}

int EmptyPortError(CommandContext& context) {
  if (!context.Options.Has(PortOption.Long) || !context.Options.Value(PortOption.Long).empty())
    return ExitStatus::Ok;
  return UsageError(context, std::string(context.Command->Name) +
                                 ": PORT is empty (PORT is 1, 2 or a device path)");
}

void CatchEndSignals() {
  CountEndSignals();
}

int ExitForSignal() {
  static constexpr struct {
    int Signal, Status;
  } Statuses[] = {{SIGHUP, ExitStatus::HungUp},
                  {SIGINT, ExitStatus::Interrupted},
                  {SIGQUIT, ExitStatus::Quit},
                  {SIGTERM, ExitStatus::Terminated}};
  for (const auto& entry : Statuses)
    if (entry.Signal == FirstEndSignal()) return entry.Status;
  return ExitStatus::Ok;
}

CloneResult RunCliClone(int direction, const ClonePort& port, ImageState& image, ProgressBar& bar,
                        SignalStop stop, std::ostream& err) {
  CliCloneLink link(bar, stop, err);
  CloneRequest request = TransferRequest(direction, port.Device);
  request.Progress = &link;
  request.Cancel = &link;
  bar.Start(direction == CloneDirection::Read ? "reading" : "writing",
            static_cast<int>(image.BlockTable.size()));
  const CloneResult result = RunClone(request, image);
  bar.Finish();
  return result;
}

std::string CloneFailureText(const CloneResult& result, const ClonePort& port, int direction) {
  const std::string seconds = std::to_string(static_cast<int>(CloneLink.TimeoutSeconds));
  const std::string all = std::to_string(StandardBlockCount);
  const std::string records = std::to_string(result.Records) + " of " + all + " records";
  switch (result.Outcome) {
    case CloneOutcome::PortNotOpened:
      return OpenFailureText(result.SystemError, port) + PortsHint;
    case CloneOutcome::StillSending:
      return "the radio on " + port.Name +
             " is still sending from a stopped transfer: wait until it has finished, or put it "
             "in clone mode again, and repeat the command";
    case CloneOutcome::LineFailed:
      return "the line on " + port.Name + " failed or hung up" + PortsHint;
    case CloneOutcome::NoEcho:
      return "no echo on " + port.Name + " within " + seconds +
             " seconds: that is not a clone cable, or the cable is in another port" + PortsHint;
    case CloneOutcome::BadEcho:
      // Echoes that came intact before show a clone cable.
      if (result.RequestEchoed)
        return "the echo on " + port.Name + " differed from what was sent after " + records +
               ": a faulty cable or connection";
      return "the echo on " + port.Name +
             " differs from what was sent: a faulty cable, or not a clone cable";
    case CloneOutcome::NoAnswer:
      // A radio that answered and then fell silent is in clone mode, on
      // the right port.
      if (direction == CloneDirection::Write)
        return "the radio on " + port.Name + " stopped answering after " +
               (result.Records > 0 ? records : "the write request") + " for " + seconds +
               " seconds: a loose cable or plug, or the radio left clone mode";
      if (result.Records > 0)
        return "the radio on " + port.Name + " stopped sending after " + records + " for " +
               seconds + " seconds: a loose cable or plug, or the radio left clone mode";
      return "no answer from the radio on " + port.Name + " within " + seconds +
             " seconds: is it in clone mode, and is the cable in the right port" + PortsHint;
    case CloneOutcome::BadChecksum:
      return "record " + std::to_string(result.Records + 1) + " from the radio on " + port.Name +
             " failed its checksum: a faulty cable or connection";
    case CloneOutcome::OutOfOrder:
      // Records that come before the request's echo come from a cable
      // that echoes nothing.
      if (direction == CloneDirection::Read && !result.RequestEchoed)
        return "the answer on " + port.Name +
               " did not start with the echo of the request and record 1: the echo is missing, "
               "so that is not a clone cable" +
               PortsHint;
      return "the radio on " + port.Name + " sent a frame out of order after " + records;
    case CloneOutcome::EarlyEnd:
      return "the radio on " + port.Name + " ended after " + records;
    case CloneOutcome::Overflow:
      return "what comes from " + port.Name +
             " holds no clone frame: is a clone cable on it, at 1200 baud?";
    case CloneOutcome::Cancelled:
      if (direction == CloneDirection::Read) return "the read from " + port.Name + " was stopped";
      // The request's echo is what sends the first record.
      if (!result.RequestEchoed)
        return "the write to " + port.Name +
               " was stopped before any record was sent: nothing was written";
      return "the write to " + port.Name +
             " was stopped part-way: the radio may hold a partial image";
    case CloneOutcome::Running:
    case CloneOutcome::Done:
      break;
  }
  return "the transfer on " + port.Name + " failed";
}

void TellDone(std::ostream& err, const ProgressBar& bar, const std::string& what) {
  if (bar.Shown()) Complain(err, what);
}

ArchivedCopy ArchiveCopy(const ImageState& image, ArchiveKind kind) {
  ArchivedCopy copy;
  copy.Problem = ArchiveClone(image, kind, copy.Path);
  return copy;
}

void ArchiveOrWarn(std::ostream& err, const ImageState& image, ArchiveKind kind) {
  const ArchivedCopy copy = ArchiveCopy(image, kind);
  if (!copy.Problem.empty())
    Complain(err, std::string("warning: the ") + ArchiveKindName(kind) +
                      " was not archived: " + copy.Problem);
}
