#include "L_RPF3/clone_protocol.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "L_RPF3/errors.h"
#include "L_RPF3/keyboard.h"
#include "L_RPF3/platform/clock.h"
#include "L_RPF3/platform/terminal.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/serial_port.h"
#include "L_RPF3/status_line.h"

CloneLinkState CloneLink;

void ResetCloneLinkState() {
  CloneLink = CloneLinkState{};
}

namespace {
using namespace FrameByte;

// The internal result of a transfer that has finished successfully.
constexpr int Finished = 2;
// With no key descriptor to wait on, keys are looked at this often; also
// the wait after a key descriptor woke without a whole key (an Esc that the
// terminal is still telling apart from a key sequence).
constexpr int KeySliceMs = 20;

// The state of one transfer; discarded when RunClone returns.
struct Transfer {
  int Direction = CloneDirection::Write;
  std::string TxFrame;    // the last frame sent, for the echo check
  std::string RxBuffer;   // received bytes not yet cut into a frame
  size_t BlockIndex = 0;  // BlockTable entry (1-based) to send or expect next
  double ReferenceTime = 0;
  // Blocks read, written into the image only when the read succeeds.
  std::vector<std::pair<int, std::string>> Received;
  std::string Progress;  // the progress text on the status line
};

std::string ProgramFrame(char command, const std::string& payload) {
  return std::string{Preamble, Preamble, Transceiver, ThisProgram, command} + payload + EndOfFrame;
}

unsigned ByteSum(const std::string& bytes) {
  unsigned sum = 0;
  for (unsigned char byte : bytes) sum += byte;
  return sum;
}

void Fail() {
  SetLastError(ErrorNumber::CloneError);
}

void ShowProgress(Transfer& t, const std::string& label, size_t marked) {
  size_t marks = Image.BlockTable.size();
  t.Progress = label + std::string(marked, 'o') + std::string(marks - marked, '.');
  ShowStatus(t.Progress);
  UpdateTerminal();
}

// The echo of a frame must repeat the frame just sent from its to-address
// on; cut starts at the to-address.
bool EchoMatches(const Transfer& t, const std::string& cut) {
  if (cut == t.TxFrame.substr(2)) return true;
  Fail();
  return false;
}

void SendRecord(Transfer& t) {
  ShowProgress(t, "Sending ", t.BlockIndex);
  const MemoryBlock& block = Image.BlockTable[t.BlockIndex - 1];
  std::string record{static_cast<char>(block.Address >> 8), static_cast<char>(block.Address),
                     static_cast<char>(block.Length)};
  record += ReadImage(block.Address, block.Length);
  record += static_cast<char>((256 - ByteSum(record) % 256) % 256);
  t.TxFrame = ProgramFrame(DataRecord, BytesToHex(record));
  SendBytes(t.TxFrame);
  ++t.BlockIndex;
}

void OnReadRequestEcho(Transfer& t, const std::string& cut) {
  if (EchoMatches(t, cut)) t.BlockIndex = 1;
}

// Sends the record BlockIndex names, or the end of data after the last.
void SendNext(Transfer& t) {
  if (t.BlockIndex <= Image.BlockTable.size()) {
    SendRecord(t);
  } else {
    t.TxFrame = ProgramFrame(EndOfData, "");
    SendBytes(t.TxFrame);
  }
}

void OnWriteRequestEcho(Transfer& t, const std::string& cut) {
  if (!EchoMatches(t, cut)) return;
  t.BlockIndex = 1;
  SendNext(t);
}

void OnRecordEcho(Transfer& t, const std::string& cut) {
  if (EchoMatches(t, cut)) SendNext(t);
}

// A record from the transceiver: hexadecimal text between the command
// byte and the end byte, checked against the BlockTable entry expected.
void OnRecord(Transfer& t, const std::string& cut) {
  if (t.Direction != CloneDirection::Read) return Fail();
  std::string record = HexToBytes(cut.substr(3, cut.size() - 4));
  // A record too short to hold its address and length fails like a bad one.
  if (ByteSum(record) % 256 != 0 || record.size() < 3) return Fail();
  int address = static_cast<unsigned char>(record[0]) * 256 + static_cast<unsigned char>(record[1]);
  int length = static_cast<unsigned char>(record[2]);
  if (t.BlockIndex < 1 || t.BlockIndex > Image.BlockTable.size()) return Fail();
  const MemoryBlock& block = Image.BlockTable[t.BlockIndex - 1];
  if (address != block.Address || length != block.Length ||
      record.size() != 3 + static_cast<size_t>(length) + 1)
    return Fail();
  ++t.BlockIndex;
  t.Received.emplace_back(address, record.substr(3, length));
  ShowProgress(t, "Receiving ", t.BlockIndex - 1);
}

void OnEndOfDataEcho(Transfer& t, const std::string& cut) {
  if (EchoMatches(t, cut)) SetLastError(Finished);
}

void OnEndOfData(Transfer& t, const std::string& cut) {
  if (t.Direction == CloneDirection::Read &&
      cut == std::string{ThisProgram, Transceiver, EndOfData, EndOfFrame})
    SetLastError(Finished);
  else
    Fail();
}

// The frame kinds, tried in this order; a frame is of the first kind whose
// four bytes (0xFE, to, from, command) occur anywhere in it.
struct FrameKind {
  char To, From, Command;
  void (*Action)(Transfer&, const std::string& cut);
};
const FrameKind FrameKinds[] = {
    {Transceiver, ThisProgram, ReadRequest, OnReadRequestEcho},
    {Transceiver, ThisProgram, WriteRequest, OnWriteRequestEcho},
    {Transceiver, ThisProgram, DataRecord, OnRecordEcho},
    {ThisProgram, Transceiver, DataRecord, OnRecord},
    {Transceiver, ThisProgram, EndOfData, OnEndOfDataEcho},
    {ThisProgram, Transceiver, EndOfData, OnEndOfData},
};

void HandleFrame(Transfer& t, const std::string& frame) {
  for (const FrameKind& kind : FrameKinds) {
    size_t at = frame.find(std::string{Preamble, kind.To, kind.From, kind.Command});
    if (at != std::string::npos) return kind.Action(t, frame.substr(at + 1));
  }
  Fail();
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

// Esc ends a read; while writing every key is read and ignored. A window
// resized meanwhile is followed, with the progress on the new last row.
void CheckKey(const Transfer& t) {
  if (!Console.Term) return;
  const std::string key = PollKey();
  if (key.empty() && FollowTerminalSize() && !t.Progress.empty()) {
    ShowStatus(t.Progress);
    UpdateTerminal();
  }
  if (key == Key::Esc && t.Direction == CloneDirection::Read)
    SetLastError(ErrorNumber::CloneTerminated);
}

// Waits in the system for the port or the keyboard, at most until the
// time-out is due. Returns true when the keyboard woke it.
bool AwaitInput(const Transfer& t, bool keyWoke) {
  double remaining = t.ReferenceTime + CloneLink.TimeoutSeconds - ActiveClock().Seconds();
  int limitMs = remaining > 0 ? static_cast<int>(std::ceil(remaining * 1000)) + 1 : 0;
  int keyDescriptor = Console.Term ? Console.Term->InputDescriptor() : -1;
  if (Console.Term && (keyDescriptor < 0 || keyWoke)) limitMs = std::min(limitMs, KeySliceMs);
  return WaitForInput(keyDescriptor, limitMs);
}
}  // namespace

int RunClone(int direction, const std::string& modelCode, const std::string& modelRevision,
             int baud, int port) {
  ClearLastError();
  Transfer t;
  t.Direction = direction;
  char request = direction == CloneDirection::Read ? ReadRequest : WriteRequest;
  t.TxFrame = ProgramFrame(request, HexToBytes(modelCode + modelRevision));
  t.ReferenceTime = ActiveClock().Seconds();
  if (OpenSerialPort(port, baud) == 0) {
    Delay(20);
    DiscardInput();
    SendBytes(t.TxFrame);
  }
  bool keyWoke = false;
  while (GetLastError() == 0) {
    CheckKey(t);
    if (ActiveClock().Seconds() - t.ReferenceTime > CloneLink.TimeoutSeconds) Fail();
    t.RxBuffer += TakeWaitingInput();
    std::string frame;
    if (CutFrame(t, frame)) {
      t.ReferenceTime = ActiveClock().Seconds();
      HandleFrame(t, frame);
    } else if (GetLastError() == 0) {
      keyWoke = AwaitInput(t, keyWoke);
    }
  }
  CloseSerialPort();
  int result = GetLastError();
  result = result == Finished                       ? 0
           : result == ErrorNumber::CloneTerminated ? ErrorNumber::CloneTerminated
                                                    : ErrorNumber::CloneError;
  if (result == 0)
    for (const auto& [address, data] : t.Received) WriteImage(address, data);
  SetLastError(result);
  return result;
}
