// The clone link: moves the whole transceiver memory between RadioImage and
// the transceiver over the serial port, frame by frame, with the echo of
// every frame sent as the only pacing.
#pragma once

#include <string>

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

struct CloneLinkState {
  // A transfer ends with 77 when no complete frame has arrived for longer
  // than this. Tests may shorten it; the program keeps 2 seconds.
  double TimeoutSeconds = 2.0;
};

extern CloneLinkState CloneLink;

void ResetCloneLinkState();

// Runs one transfer in the given direction on port 1 or 2 at baud.
// Returns 0 when it completed, 1 when the user pressed Esc while reading
// ("Clone terminated"), 77 for any other failure ("CLONE error"); the
// result is also left in LastError. A read changes RadioImage only when it
// succeeds: then every block received is written into it. Progress shows
// on the status line as "Sending " or "Receiving " and 32 marks.
int RunClone(int direction, const std::string& modelCode, const std::string& modelRevision,
             int baud, int port);
