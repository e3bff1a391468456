// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services.h"

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/serial_device.h"
#include "platform/shell.h"

// Fills the shared service table during static initialization, which works because the printer,
// serial and shell getters build their objects on first call.
PlatformServices Services = SystemServices();

PlatformServices SystemServices() {
  return {nullptr, &SystemClock(), &SystemPrinter(), &SystemSerialDevice(),
          &SystemCommandInterpreter()};
}

// Also detaches any terminal, since the fresh table holds null there.
void UseSystemServices() {
  Services = SystemServices();
}
