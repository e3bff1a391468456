/*
 * Gathers the system back ends into one shared table, refilled on reset.
 */
#include "L_RPF3/platform/services.h"

#include "L_RPF3/platform/clock.h"
#include "L_RPF3/platform/printer.h"
#include "L_RPF3/platform/serial_device.h"
#include "L_RPF3/platform/shell.h"

// Filled during dynamic initialisation; earlier static initialisers elsewhere see null pointers.
PlatformServices Services = SystemServices();

PlatformServices SystemServices() {
  return {nullptr, &SystemClock(), &SystemPrinter(), &SystemSerialDevice(),
          &SystemCommandInterpreter()};
}

void UseSystemServices() {
  // Also detaches the terminal, without stopping it.
  Services = SystemServices();
}
