// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clone_protocol.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/radio_image.h"
#include "core/serial_port.h"
#include "core/transceiver_model.h"
#include "platform/clock.h"
#include "platform/services.h"

CloneLinkState CloneLink;

void ResetCloneLinkState() {
  CloneLink = CloneLinkState{};
}

namespace {
using namespace FrameByte;
using enum CloneOutcome;

// With no cancel descriptor to wait on, the cancel source is asked this
// often; also the wait after its descriptor woke without news (an Esc that
// the terminal is still telling apart from a key sequence).
constexpr int CancelSliceMs = 20;
// The pause after opening the port.
constexpr int SettleMs = 20;

// The state of one transfer; discarded when RunClone returns.
struct Transfer {
  Transfer(const CloneRequest& request, const ImageState& image)
      : Request(request), Layout(image), Memory(image.RadioImage) {}
  const CloneRequest& Request;
  const ImageState& Layout;  // the image's base and block table
  std::string Memory;        // the image's bytes, changed only by a read
  std::string TxFrame;       // the last frame sent, for the echo check
  std::string RxBuffer;      // received bytes not yet cut into a frame
  size_t BlockIndex = 0;     // BlockTable entry (1-based) to send or expect next
  size_t Records = 0;        // records echoed (write) or received and checked (read)
  double ReferenceTime = 0;
  // Blocks read, written into the image only when the read is done.
  std::vector<std::pair<const MemoryBlock*, std::string>> Received;
};

size_t BlockCount(const Transfer& t) {
  return t.Layout.BlockTable.size();
}

size_t Offset(const Transfer& t, const MemoryBlock& block) {
  return static_cast<size_t>(block.Address - t.Layout.ImageBase);
}

void Report(const Transfer& t, size_t done) {
  if (t.Request.Progress) t.Request.Progress->Show(done, BlockCount(t), t.Request.Direction);
}

std::string ProgramFrame(char command, const std::string& payload) {
  return std::string{Preamble, Preamble, Transceiver, ThisProgram, command} + payload + EndOfFrame;
}

unsigned ByteSum(const std::string& bytes) {
  unsigned sum = 0;
  for (unsigned char byte : bytes) sum += byte;
  return sum;
}

CloneOutcome Send(Transfer& t, std::string frame) {
  t.TxFrame = std::move(frame);
  return SendBytes(t.TxFrame) == 0 ? Running : LineFailed;
}

// The echo of a frame must repeat the frame just sent from its to-address
// on; cut starts at the to-address.
bool EchoMatches(const Transfer& t, const std::string& cut) {
  return cut == t.TxFrame.substr(2);
}

CloneOutcome SendRecord(Transfer& t) {
  Report(t, t.BlockIndex);
  const MemoryBlock& block = t.Layout.BlockTable[t.BlockIndex - 1];
  std::string record{static_cast<char>(block.Address >> 8), static_cast<char>(block.Address),
                     static_cast<char>(block.Length)};
  record += t.Memory.substr(Offset(t, block), static_cast<size_t>(block.Length));
  record += static_cast<char>((256 - ByteSum(record) % 256) % 256);
  ++t.BlockIndex;
  return Send(t, ProgramFrame(DataRecord, BytesToHex(record)));
}

// Sends the record BlockIndex names, or the end of data after the last.
CloneOutcome SendNext(Transfer& t) {
  if (t.BlockIndex <= BlockCount(t)) return SendRecord(t);
  return Send(t, ProgramFrame(EndOfData, ""));
}

// A peer repeating the request's echo must not start the read again.
CloneOutcome OnReadRequestEcho(Transfer& t, const std::string& cut) {
  if (!EchoMatches(t, cut)) return BadEcho;
  if (t.BlockIndex != 0) return OutOfOrder;
  t.BlockIndex = 1;
  return Running;
}

CloneOutcome OnWriteRequestEcho(Transfer& t, const std::string& cut) {
  if (!EchoMatches(t, cut)) return BadEcho;
  t.BlockIndex = 1;
  return SendNext(t);
}

CloneOutcome OnRecordEcho(Transfer& t, const std::string& cut) {
  if (!EchoMatches(t, cut)) return BadEcho;
  ++t.Records;
  return SendNext(t);
}

// A record from the transceiver: hexadecimal text between the command
// byte and the end byte, checked against the BlockTable entry expected.
CloneOutcome OnRecord(Transfer& t, const std::string& cut) {
  if (t.Request.Direction != CloneDirection::Read) return OutOfOrder;
  std::string record = HexToBytes(cut.substr(3, cut.size() - 4));
  // A record too short to hold its address and length fails like a bad one.
  if (ByteSum(record) % 256 != 0 || record.size() < 3) return BadChecksum;
  int address = static_cast<unsigned char>(record[0]) * 256 + static_cast<unsigned char>(record[1]);
  int length = static_cast<unsigned char>(record[2]);
  if (t.BlockIndex < 1 || t.BlockIndex > BlockCount(t)) return OutOfOrder;
  const MemoryBlock& block = t.Layout.BlockTable[t.BlockIndex - 1];
  if (address != block.Address || length != block.Length) return OutOfOrder;
  if (record.size() != 3 + static_cast<size_t>(length) + 1) return BadChecksum;
  ++t.BlockIndex;
  ++t.Records;
  t.Received.emplace_back(&block, record.substr(3, static_cast<size_t>(length)));
  Report(t, t.Records);
  return Running;
}

CloneOutcome OnEndOfDataEcho(Transfer& t, const std::string& cut) {
  return EchoMatches(t, cut) ? Done : BadEcho;
}

// The transceiver always sends all of BlockTable: an end before the last
// record would leave a half-read image looking like the radio's.
CloneOutcome OnEndOfData(Transfer& t, const std::string& cut) {
  if (t.Request.Direction != CloneDirection::Read ||
      cut != std::string{ThisProgram, Transceiver, EndOfData, EndOfFrame})
    return OutOfOrder;
  return t.Records == BlockCount(t) ? Done : EarlyEnd;
}

// The frame kinds, tried in this order; a frame is of the first kind whose
// four bytes (0xFE, to, from, command) occur anywhere in it.
struct FrameKind {
  char To, From, Command;
  CloneOutcome (*Action)(Transfer&, const std::string& cut);
};
const FrameKind FrameKinds[] = {
    {Transceiver, ThisProgram, ReadRequest, OnReadRequestEcho},
    {Transceiver, ThisProgram, WriteRequest, OnWriteRequestEcho},
    {Transceiver, ThisProgram, DataRecord, OnRecordEcho},
    {ThisProgram, Transceiver, DataRecord, OnRecord},
    {Transceiver, ThisProgram, EndOfData, OnEndOfDataEcho},
    {ThisProgram, Transceiver, EndOfData, OnEndOfData},
};

CloneOutcome HandleFrame(Transfer& t, const std::string& frame) {
  for (const FrameKind& kind : FrameKinds) {
    size_t at = frame.find(std::string{Preamble, kind.To, kind.From, kind.Command});
    if (at != std::string::npos) return kind.Action(t, frame.substr(at + 1));
  }
  return OutOfOrder;
}

// Cuts the first frame out of RxBuffer: from its first 0xFE through the
// first 0xFD after it. Bytes before the 0xFE go with the frame.
bool CutFrame(Transfer& t, std::string& frame) {
  size_t start = t.RxBuffer.find(Preamble);
  if (start == std::string::npos) return false;
  size_t end = t.RxBuffer.find(EndOfFrame, start);
  if (end == std::string::npos) return false;
  frame = t.RxBuffer.substr(start, end - start + 1);
  t.RxBuffer.erase(0, end + 1);
  return true;
}

// Until the request's echo the cable is what is silent (none on the port,
// or not a clone cable); after it, the far end: the transceiver sends no
// record, or a write's echoes stopped part-way.
CloneOutcome TimedOut(const Transfer& t) {
  return t.BlockIndex == 0 ? NoEcho : NoAnswer;
}

bool CancelAsked(const CloneRequest& request) {
  return request.Cancel && request.Cancel->Cancelled();
}

// Waits in the system for the port or the cancel descriptor, at most until
// deadline on the clock. Returns true when the cancel descriptor woke it.
bool AwaitInput(const CloneRequest& request, double deadline, bool cancelWoke) {
  double remaining = deadline - Services.Clock->Seconds();
  int limitMs = remaining > 0 ? static_cast<int>(std::ceil(remaining * 1000)) + 1 : 0;
  CloneCancel* cancel = request.Cancel;
  int descriptor = cancel ? cancel->Descriptor() : -1;
  if (cancel && (descriptor < 0 || cancelWoke)) limitMs = std::min(limitMs, CancelSliceMs);
  return WaitForInput(descriptor, limitMs);
}

// One pass of the loop: cancel, time-out, receive, then at most one frame,
// whose outcome wins over the first two.
CloneOutcome Pass(Transfer& t, bool& cancelWoke) {
  CloneOutcome outcome = Running;
  if (CancelAsked(t.Request)) outcome = Cancelled;
  if (Services.Clock->Seconds() - t.ReferenceTime > CloneLink.TimeoutSeconds) outcome = TimedOut(t);
  const size_t room = CloneReceiveLimit - std::min(t.RxBuffer.size(), CloneReceiveLimit);
  if (TakeWaitingInput(t.RxBuffer, room) != 0) outcome = LineFailed;
  std::string frame;
  if (CutFrame(t, frame)) {
    t.ReferenceTime = Services.Clock->Seconds();
    CloneOutcome handled = HandleFrame(t, frame);
    return handled == Running ? outcome : handled;
  }
  if (outcome == Running && t.RxBuffer.size() >= CloneReceiveLimit) return Overflow;
  if (outcome == Running)
    cancelWoke = AwaitInput(t.Request, t.ReferenceTime + CloneLink.TimeoutSeconds, cancelWoke);
  return outcome;
}

// Drops what arrives until the line has been quiet for CloneQuietMs, so
// that the rest of a transfer stopped earlier does not come before the
// request's echo; gives up after CloneQuietLimitMs.
CloneOutcome AwaitQuiet(const CloneRequest& request) {
  if (DiscardInput() != 0) return LineFailed;
  const double start = Services.Clock->Seconds();
  double quietSince = start;
  bool cancelWoke = false;
  for (;;) {
    if (CancelAsked(request)) return Cancelled;
    std::string dropped;
    if (TakeWaitingInput(dropped, CloneReceiveLimit) != 0) return LineFailed;
    const double now = Services.Clock->Seconds();
    if (!dropped.empty()) quietSince = now;
    const double quietAt = quietSince + CloneQuietMs / 1000.0;
    const double giveUpAt = start + CloneQuietLimitMs / 1000.0;
    if (now >= quietAt) return Running;
    if (now >= giveUpAt) return StillSending;
    cancelWoke = AwaitInput(request, std::min(quietAt, giveUpAt), cancelWoke);
  }
}

// Opens the port, waits for a quiet line and sends the request; the
// time-out counts from then.
CloneOutcome Start(Transfer& t, int& systemError) {
  const CloneRequest& r = t.Request;
  char command = r.Direction == CloneDirection::Read ? ReadRequest : WriteRequest;
  if (OpenSerialPort(r.Device, r.Baud, &systemError) != 0) return PortNotOpened;
  Delay(SettleMs);
  if (const CloneOutcome quiet = AwaitQuiet(r); quiet != Running) return quiet;
  t.ReferenceTime = Services.Clock->Seconds();
  return Send(t, ProgramFrame(command, HexToBytes(r.ModelCode + r.ModelRevision)));
}

int ErrorOf(CloneOutcome outcome) {
  if (outcome == Done) return ErrorNumber::None;
  if (outcome == Cancelled) return ErrorNumber::CloneTerminated;
  return ErrorNumber::CloneError;
}
}  // namespace

CloneResult RunClone(const CloneRequest& request, ImageState& image) {
  Transfer t(request, image);
  CloneResult result;
  CloneOutcome outcome = Start(t, result.SystemError);
  bool cancelWoke = false;
  while (outcome == Running) outcome = Pass(t, cancelWoke);
  CloseSerialPort();
  if (outcome == Done && request.Direction == CloneDirection::Read) {
    for (const auto& [block, data] : t.Received)
      t.Memory.replace(Offset(t, *block), data.size(), data);
    image.RadioImage = t.Memory;
  }
  result.Outcome = outcome;
  result.Records = t.Records;
  result.RequestEchoed = t.BlockIndex > 0;
  result.Error = ErrorOf(outcome);
  SetLastError(result.Error);
  return result;
}

CloneRequest TransferRequest(int direction, const std::string& device) {
  CloneRequest request;
  request.Direction = direction;
  request.ModelCode = ModelCode;
  request.ModelRevision = ModelRevision;
  request.Baud = CloneBaud;
  request.Device = device;
  return request;
}
