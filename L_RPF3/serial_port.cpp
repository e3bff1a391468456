/*
 * Passes the serial operations and the pause on to the device and clock held in Services. It keeps
 * no port state of its own, and only opening translates the system's error code into the program's
 * error numbers.
 */
#include "L_RPF3/serial_port.h"

#include <errno.h>

#include <cstdlib>

#include "L_RPF3/errors.h"
#include "L_RPF3/platform/clock.h"
#include "L_RPF3/platform/serial_device.h"
#include "L_RPF3/platform/services.h"

std::string PortDevicePath(int port) {
  const char* variable = port == 1 ? "RZ5270_COM1" : port == 2 ? "RZ5270_COM2" : nullptr;
  if (!variable) return "";
  const char* path = std::getenv(variable);
  // A variable set to an empty text counts as unset, so the default path applies.
  if (path && *path) return path;
  return port == 1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

int OpenSerialPort(const std::string& path, int baud, int* systemError) {
  const int error = Services.Serial->Open(path, baud);
  if (systemError) *systemError = error;
  if (error == 0) return 0;
  // ENOTTY gets its own number before the general errno mapping can see it.
  return error == ENOTTY ? ErrorNumber::DeviceUnavailable : ErrorFromErrno(error, path);
}

int DiscardInput() {
  return Services.Serial->Discard();
}

int SendBytes(const std::string& bytes) {
  return Services.Serial->Send(bytes);
}

int TakeWaitingInput(std::string& bytes, size_t limit) {
  return Services.Serial->Take(bytes, limit);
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
