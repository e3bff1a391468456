// SPDX-License-Identifier: GPL-3.0-or-later
// The seam to the serial line: a raw byte channel to the transceiver. The
// system's implementation drives a terminal device (a serial port, a USB
// serial adapter or a pseudo-terminal) through termios; tests may put an
// in-memory line in its place (Services.Serial).
#pragma once

#include <cstddef>
#include <string>

#include "platform/services.h"

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  // Opens the device at path, exclusively, in raw mode at baud, 8 data
  // bits, no parity, 1 stop bit, no flow control, modem lines ignored,
  // DTR and RTS on where the device has them, low latency where the driver
  // offers it. 0 or the system's error code: ENOTTY when path is not a
  // terminal device, EBUSY when another program holds it.
  virtual int Open(const std::string& path, int baud) = 0;
  // Throws away every byte already received. 0 or a system error code.
  virtual int Discard() = 0;
  // Writes the bytes unchanged. 0 or a system error code (EIO when the line
  // fails, EBADF when the device is not open).
  virtual int Send(const std::string& bytes) = 0;
  // Appends up to limit of the bytes already received to bytes without
  // waiting for more. 0 or a system error code (EIO when the line has
  // hung up or failed).
  virtual int Take(std::string& bytes, size_t limit) = 0;
  // Waits, without using the processor, until received bytes are waiting,
  // keyDescriptor (when not -1) becomes readable, the line fails, or
  // timeoutMs milliseconds have passed. True when keyDescriptor woke it.
  virtual bool Wait(int keyDescriptor, int timeoutMs) = 0;
  // Closes the device, its settings restored; harmless when it is not open.
  virtual void Close() = 0;
};

// The system's device: termios.
SerialDevice& SystemSerialDevice();
