// The serial port operations the clone link is built from: open with the
// fixed line parameters, pause, discard waiting input, send, take waiting
// input, wait, close. Each works on the port opened by OpenSerialPort;
// failures are trapped into Program.LastError and the call returns with
// nothing done.
#pragma once

#include <string>

// The device path of port 1 (COM1) or 2 (COM2): the environment variables
// RZ5270_COM1 and RZ5270_COM2, by default /dev/ttyS0 and /dev/ttyS1. Any
// other port number has no path ("").
std::string PortDevicePath(int port);

// Opens port 1 or 2 at baud, 8N1, raw. Returns 0 or the error number, which
// is also left in LastError.
int OpenSerialPort(int port, int baud);
// Reads and drops the bytes already received.
void DiscardInput();
// Sends bytes unchanged, with no line end added.
void SendBytes(const std::string& bytes);
// The bytes received so far, "" when none are waiting; never waits.
std::string TakeWaitingInput();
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
