#include "L_RPF3/serial_port.h"

#include <cstdlib>

#include "L_RPF3/errors.h"
#include "L_RPF3/platform/clock.h"
#include "L_RPF3/platform/serial_device.h"

namespace {
// Stores a failed operation's error number in LastError (the error trap).
void TrapResult(int error) {
  if (error != 0) SetLastError(error);
}
}  // namespace

std::string PortDevicePath(int port) {
  const char* variable = port == 1 ? "RZ5270_COM1" : port == 2 ? "RZ5270_COM2" : nullptr;
  if (!variable) return "";
  const char* path = std::getenv(variable);
  if (path && *path) return path;
  return port == 1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

int OpenSerialPort(int port, int baud) {
  int error = ActiveSerialDevice().Open(PortDevicePath(port), baud);
  TrapResult(error);
  return error;
}

void DiscardInput() {
  TrapResult(ActiveSerialDevice().Discard());
}

void SendBytes(const std::string& bytes) {
  TrapResult(ActiveSerialDevice().Send(bytes));
}

std::string TakeWaitingInput() {
  std::string bytes;
  TrapResult(ActiveSerialDevice().Take(bytes));
  return bytes;
}

bool WaitForInput(int keyDescriptor, int timeoutMs) {
  return ActiveSerialDevice().Wait(keyDescriptor, timeoutMs);
}

void CloseSerialPort() {
  ActiveSerialDevice().Close();
}

void CalibrateDelay() {}

void Delay(long milliseconds) {
  ActiveClock().Sleep(static_cast<int>(milliseconds));
}
