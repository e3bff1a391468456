// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/serial_port.h"

#include <errno.h>

#include <cstdlib>

#include "core/errors.h"
#include "platform/clock.h"
#include "platform/serial_device.h"
#include "platform/services.h"

// Passes the port operations on to Services.Serial and the pause to Services.Clock, and turns the
// system codes that come back into the program's error numbers. DeviceResult does this for
// discarding, sending and taking; OpenSerialPort does its own mapping because it has a path and a
// special case.
std::string PortDevicePath(int port) {
  const char* variable = port == 1 ? "RZ5270_COM1" : port == 2 ? "RZ5270_COM2" : nullptr;
  if (!variable) return "";
  const char* path = std::getenv(variable);
  if (path && *path) return path;
  return port == 1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

int OpenSerialPort(const std::string& path, int baud, int* systemError) {
  const int error = Services.Serial->Open(path, baud);
  // Handed out before the mapping, which merges causes: EACCES and EBUSY both become 70.
  if (systemError) *systemError = error;
  if (error == 0) return 0;
  // ErrorFromErrno has no case for ENOTTY and would give its default, 57.
  return error == ENOTTY ? ErrorNumber::DeviceUnavailable : ErrorFromErrno(error, path);
}

namespace {
// The program's error number for what the device gave back.
int DeviceResult(int systemError) {
  return systemError ? ErrorFromErrno(systemError) : 0;
}
}  // namespace

int DiscardInput() {
  return DeviceResult(Services.Serial->Discard());
}

int SendBytes(const std::string& bytes) {
  return DeviceResult(Services.Serial->Send(bytes));
}

int TakeWaitingInput(std::string& bytes, size_t limit) {
  return DeviceResult(Services.Serial->Take(bytes, limit));
}

bool WaitForInput(int keyDescriptor, int timeoutMs) {
  return Services.Serial->Wait(keyDescriptor, timeoutMs);
}

void CloseSerialPort() {
  Services.Serial->Close();
}

void CalibrateDelay() {}

void Delay(long milliseconds) {
  Services.Clock->Sleep(static_cast<int>(milliseconds));
}
