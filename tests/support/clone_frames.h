// SPDX-License-Identifier: GPL-3.0-or-later
// Clone link frames built independently of the program, for tests that
// play the transceiver's side of the line.
#pragma once

#include <string>

// A frame: 0xFE 0xFE, to, from, command, payload, 0xFD.
std::string CloneFrame(char to, char from, char command, const std::string& payload);
// The record text of block k (1-32) of a 512-byte memory: address, length
// 16, the bytes and the checksum, in upper-case hexadecimal.
std::string RecordText(int k, const std::string& memory);
// The frames the transceiver sends for a read: records first..last and,
// when withEnd, its end of data.
std::string TransceiverAnswer(const std::string& memory, int first, int last, bool withEnd);
// Everything the program sends while writing memory, in order (and so its
// echo): the write request, the 32 records and the end of data.
std::string WriteSession(const std::string& memory);
