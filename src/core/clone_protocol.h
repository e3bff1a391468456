// SPDX-License-Identifier: GPL-3.0-or-later
// The clone link: moves the whole transceiver memory between an image and
// the transceiver over a serial device, frame by frame, with the echo of
// every frame sent as the only pacing. It reports progress and asks whether
// to stop through the two small interfaces below; it draws nothing and
// reads no key itself.
#pragma once

#include <cstddef>
#include <string>

#include "core/radio_image.h"

// Directions of RunClone.
namespace CloneDirection {
inline constexpr int Read = 1;   // "PC <- TR"
inline constexpr int Write = 3;  // "PC -> TR"
}  // namespace CloneDirection

// The bytes of a clone frame: FE FE, to, from, command, payload, FD.
namespace FrameByte {
inline constexpr char Preamble = '\xFE';
inline constexpr char EndOfFrame = '\xFD';
inline constexpr char Transceiver = '\xEE';
inline constexpr char ThisProgram = '\xEF';
inline constexpr char ReadRequest = '\xE2';
inline constexpr char WriteRequest = '\xE3';
inline constexpr char DataRecord = '\xE4';
inline constexpr char EndOfData = '\xE5';
}  // namespace FrameByte

// Received bytes from which no frame can be cut end a transfer once there
// are this many: the size of the port's receive buffer.
inline constexpr size_t CloneReceiveLimit = 1024;

struct CloneLinkState {
  // A transfer ends with 77 when no complete frame has arrived for longer
  // than this since the request went out. Tests may shorten it; the
  // program keeps 2 seconds.
  double TimeoutSeconds = 2.0;
};

// Before the request goes out the line must have been quiet this long: a
// radio whose transfer was stopped goes on sending the rest of it for
// several seconds. A line that does not fall quiet within the limit ends
// the transfer before anything is sent.
inline constexpr int CloneQuietMs = 100;
inline constexpr int CloneQuietLimitMs = 3000;

extern CloneLinkState CloneLink;

void ResetCloneLinkState();

// How a transfer stands, and how it ended.
enum class CloneOutcome {
  Running,
  Done,       // completed; a read has every BlockTable entry, checked
  Cancelled,  // the cancel source asked for it
  // Failures, by cause:
  PortNotOpened,  // the device did not open (SystemError tells why)
  StillSending,   // bytes kept coming for CloneQuietLimitMs: nothing was sent
  LineFailed,     // the device failed or hung up during the transfer
  NoEcho,         // the request's echo did not come within the time-out
  BadEcho,        // an echo that differs from the frame sent
  NoAnswer,       // after the request's echo, nothing more within the time-out
  BadChecksum,    // a record whose checksum, or size, does not hold
  OutOfOrder,     // a frame of a kind, or for a block, not expected now
  EarlyEnd,       // the transceiver's end of data before its last record
  Overflow,       // CloneReceiveLimit bytes from which no frame can be cut
};

struct CloneResult {
  CloneOutcome Outcome = CloneOutcome::Running;
  // For PortNotOpened: the system's error code (errno). A device another
  // program holds gives EBUSY, one this user may not open EACCES, one that
  // is not a terminal ENOTTY.
  int SystemError = 0;
  // Records done: sent and echoed (write), received and checked (read).
  size_t Records = 0;
  // The request's echo came back intact: the port holds a clone cable.
  bool RequestEchoed = false;
  // The error number left in LastError: 0 done, 1 cancelled, 77 failed.
  int Error = 0;
};

// Where a transfer's progress goes: told each time a record goes out
// (write) or has arrived and passed its checks (read).
class CloneProgress {
 public:
  virtual ~CloneProgress() = default;
  virtual void Show(size_t done, size_t all, int direction) = 0;
};

// Whether to stop: asked on every pass of the transfer (and while waiting
// for the line to fall quiet), never waited on.
class CloneCancel {
 public:
  virtual ~CloneCancel() = default;
  // A descriptor that turns readable when Cancelled has news (the
  // keyboard), or -1: then Cancelled is asked at least every 20 ms.
  virtual int Descriptor() = 0;
  // True to end the transfer now, in either direction.
  virtual bool Cancelled() = 0;
};

// What one transfer needs besides its image.
struct CloneRequest {
  int Direction = CloneDirection::Read;
  std::string ModelCode, ModelRevision;  // the request's payload
  int Baud = 0;
  std::string Device;                 // the serial device's path
  CloneProgress* Progress = nullptr;  // nullptr: nothing is told
  CloneCancel* Cancel = nullptr;      // nullptr: runs until it ends
};

// The request for a transfer of this program's transceiver model in the
// direction on the device, telling nothing and running until it ends.
CloneRequest TransferRequest(int direction, const std::string& device);

// Runs one transfer between image (moved in the blocks of its BlockTable)
// and the transceiver. A read changes image only when it is Done: then every block
// has been written into it. A write never changes it. The device is closed
// at the end whatever the outcome; LastError is left as Error.
CloneResult RunClone(const CloneRequest& request, ImageState& image);
