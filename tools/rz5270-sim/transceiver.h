// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transceiver's side of the clone link: what it hears on its
// serial line and what it sends back, with the faults it can be told to
// make. Its memory is an image of its own.
#pragma once

#include <string>

#include "core/radio_image.h"

struct SimOptions {
  bool Pace = false;      // send at the wire rate of 1200 baud 8N1
  std::string SaveFile;   // clone file written after each complete write
  bool Silent = false;    // never answers a read request
  bool NoEcho = false;    // the cable echoes nothing
  int EchoFrames = -1;    // the cable echoes only this many frames (-1: all)
  int StopAfter = -1;     // a read answer stops after this many records
  int EndAfter = -1;      // a read answer ends with end of data after this many
  int BadChecksum = 0;    // record with a wrong checksum (1-32, 0: none)
  int Skip = 0;           // record left out of a read answer (0: none)
  bool Noise = false;     // noise bytes before every frame sent
  bool SingleFe = false;  // frames sent start with one 0xFE instead of two
  int HangUpAfter = -1;   // the line hangs up after this many records sent
  int StoreWrong = -1;    // a write stores the byte of this address wrongly
};

// What the transceiver sends in reply to bytes it has heard.
struct SimReply {
  std::string Bytes;      // echo and answer, in wire order
  long HangUpAt = -1;     // the line hangs up after this many bytes of Bytes
  bool Stored = false;    // a complete write has been stored in the memory
  std::string Complaint;  // why a write was refused, when it was
};

struct SimState {
  SimOptions Options;
  std::string Heard;  // bytes of a frame not yet complete
  int FramesEchoed = 0;
  bool Writing = false;  // between a write request and its end of data
  size_t NextBlock = 0;  // BlockTable entry (1-based) of the next record
  std::string Incoming;  // the memory being written, stored at its end
  ImageState Memory = StandardImage();
};

// Takes bytes heard on the line and returns the transceiver's reply.
SimReply SimHear(SimState& sim, const std::string& bytes);
