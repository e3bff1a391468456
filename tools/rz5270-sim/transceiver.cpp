// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/rz5270-sim/transceiver.h"

#include "core/clone_protocol.h"
#include "core/radio_image.h"

namespace {
using namespace FrameByte;
// Line noise: bytes that are neither a preamble nor an end of frame.
const std::string NoiseBytes("\x00\x55\xAA\x13", 4);

std::string FrameStart(const SimOptions& o) {
  std::string start = o.Noise ? NoiseBytes : "";
  return start + (o.SingleFe ? std::string{Preamble} : std::string{Preamble, Preamble});
}

// The value that brings the sum of all bytes, itself included, to a multiple of 256. A sum of 291
// leaves 35 and gives 221; a remainder of 0 would give 256, which the outer modulo turns into 0.
unsigned char Checksum(const std::string& bytes) {
  unsigned sum = 0;
  for (unsigned char b : bytes) sum += b;
  return static_cast<unsigned char>((256 - sum % 256) % 256);
}

// The answer to a read request: the records of the memory in BlockTable
// order and the end of data, as far as the faults let them go.
void Answer(const SimState& sim, const SimOptions& o, SimReply& reply) {
  for (size_t k = 1; k <= sim.Memory.BlockTable.size(); ++k) {
    int n = static_cast<int>(k);
    // Returning leaves out the end of data, while the break for EndAfter still sends it. Both
    // count table positions, so a skipped record counts too.
    if (o.StopAfter >= 0 && n > o.StopAfter) return;
    if (o.EndAfter >= 0 && n > o.EndAfter) break;
    if (n == o.Skip) continue;
    const MemoryBlock& b = sim.Memory.BlockTable[k - 1];
    std::string record{static_cast<char>(b.Address >> 8), static_cast<char>(b.Address),
                       static_cast<char>(b.Length)};
    record += ReadImage(sim.Memory, b.Address, b.Length);
    // Flipping the lowest bit guarantees a mismatch whatever the record holds.
    char sum = static_cast<char>(Checksum(record) ^ (n == o.BadChecksum ? 0x01 : 0x00));
    record += sum;
    reply.Bytes += FrameStart(o) + std::string{ThisProgram, Transceiver, DataRecord} +
                   BytesToHex(record) + EndOfFrame;
    if (n == o.HangUpAfter) {
      // Counted from the start of reply.Bytes, so echo already placed ahead of the answer is
      // included.
      reply.HangUpAt = static_cast<long>(reply.Bytes.size());
      return;
    }
  }
  reply.Bytes += FrameStart(o) + std::string{ThisProgram, Transceiver, EndOfData, EndOfFrame};
}

// One record of a write: checked like the program checks a read.
void Store(SimState& sim, const std::string& text, SimReply& reply) {
  std::string record = HexToBytes(text);
  // The length test comes first because back() and the three header bytes read below need them to
  // exist.
  if (record.size() < 4 ||
      Checksum(record.substr(0, record.size() - 1)) != static_cast<unsigned char>(record.back())) {
    reply.Complaint = "bad checksum in record " + std::to_string(sim.NextBlock);
  } else if (sim.NextBlock < 1 || sim.NextBlock > sim.Memory.BlockTable.size()) {
    reply.Complaint = "record after the last block";
  } else {
    const MemoryBlock& b = sim.Memory.BlockTable[sim.NextBlock - 1];
    int address =
        static_cast<unsigned char>(record[0]) * 256 + static_cast<unsigned char>(record[1]);
    // The 4 extra bytes are two of address, high byte first, one of length and the checksum.
    if (address != b.Address || static_cast<unsigned char>(record[2]) != b.Length ||
        record.size() != static_cast<size_t>(b.Length) + 4) {
      reply.Complaint = "record out of order: block " + std::to_string(sim.NextBlock) + " expected";
    } else {
      // Equal lengths are exchanged, so Incoming keeps its size and later offsets stay right.
      sim.Incoming.replace(static_cast<size_t>(address - sim.Memory.ImageBase),
                           static_cast<size_t>(b.Length), record.substr(3, b.Length));
      ++sim.NextBlock;
      return;
    }
  }
  // Every refusal ends up here: further records and the end of data are then ignored until a new
  // write request, and the memory keeps its old content.
  sim.Writing = false;
}

// A complete frame heard: only frames addressed to the transceiver count.
void Handle(SimState& sim, const std::string& frame, SimReply& reply) {
  size_t at = frame.find_first_not_of(Preamble);
  if (at == std::string::npos || frame.size() - at < 4 || frame[at] != Transceiver ||
      frame[at + 1] != ThisProgram)
    return;
  char command = frame[at + 2];
  // The 4 bytes taken off are two addresses, the command and the end of frame. With two preambles
  // and no payload, size is 6 and at is 2, which leaves 0.
  std::string payload = frame.substr(at + 3, frame.size() - at - 4);
  if (command == ReadRequest) {
    sim.Writing = false;
    if (!sim.Options.Silent) Answer(sim, sim.Options, reply);
  } else if (command == WriteRequest) {
    sim.Writing = true;
    sim.NextBlock = 1;
    // Starting from a copy lets bytes that no record covers keep their present value.
    sim.Incoming = sim.Memory.RadioImage;
  } else if (command == DataRecord && sim.Writing) {
    Store(sim, payload, reply);
  } else if (command == EndOfData && sim.Writing) {
    const long wrong = sim.Options.StoreWrong - sim.Memory.ImageBase;
    if (wrong >= 0 && wrong < static_cast<long>(sim.Incoming.size()))
      sim.Incoming[static_cast<size_t>(wrong)] ^= '\x01';
    sim.Memory.RadioImage = sim.Incoming;
    sim.Writing = false;
    reply.Stored = true;
  }
}
}  // namespace

// Heard and the write progress live in sim, so a frame may arrive split over several calls, and
// one call may hold several frames.
SimReply SimHear(SimState& sim, const std::string& bytes) {
  SimReply reply;
  const SimOptions& o = sim.Options;
  for (char c : bytes) {
    // The cable's echo comes first: the byte is back before the frame ends.
    if (!o.NoEcho && (o.EchoFrames < 0 || sim.FramesEchoed < o.EchoFrames)) {
      reply.Bytes += c;
      // Counting at the end byte lets the last permitted frame be echoed whole.
      if (c == EndOfFrame) ++sim.FramesEchoed;
    }
    // The first preamble drops whatever preceded it; later ones are kept, and Handle skips them.
    if (c == Preamble && sim.Heard.find(Preamble) == std::string::npos) sim.Heard.clear();
    sim.Heard += c;
    if (c == EndOfFrame) {
      size_t start = sim.Heard.find(Preamble);
      if (start != std::string::npos) Handle(sim, sim.Heard.substr(start), reply);
      sim.Heard.clear();
    }
  }
  return reply;
}
