// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port operations the clone link is built from: open with the
// fixed line parameters, pause, discard waiting input, send, take waiting
// input, wait, close. Each works on the port opened by OpenSerialPort and
// returns its error number (0 for none) instead of storing it.
#pragma once

#include <cstddef>
#include <string>

// The device path of port 1 (COM1) or 2 (COM2): the environment variables
// RZ5270_COM1 and RZ5270_COM2, by default /dev/ttyS0 and /dev/ttyS1. Any
// other port number has no path ("").
std::string PortDevicePath(int port);

// Opens the device at path at baud, 8N1, raw. Returns 0 or the error
// number (68 when path is not a terminal device, 70 when another program
// holds it or this user may not open it); systemError, when given, gets
// the system's error code (0 on success).
int OpenSerialPort(const std::string& path, int baud, int* systemError = nullptr);
// Reads and drops the bytes already received.
int DiscardInput();
// Sends bytes unchanged, with no line end added.
int SendBytes(const std::string& bytes);
// Appends at most limit of the bytes received so far to bytes; never waits.
int TakeWaitingInput(std::string& bytes, size_t limit);
// Waits in the system until bytes arrive on the port, keyDescriptor (when
// not -1) becomes readable, or timeoutMs passes. True when a key woke it.
bool WaitForInput(int keyDescriptor, int timeoutMs);
// Closes the port; harmless when it did not open.
void CloseSerialPort();

// Kept for the start-up order: the monotonic clock needs no calibration,
// since Delay sleeps in the system instead of counting clock reads.
void CalibrateDelay();
// Pauses about the given number of milliseconds (on the monotonic clock).
void Delay(long milliseconds);
