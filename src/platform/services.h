// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's services in one place: every part of the program reaches
// the terminal, the clock, the printer, the serial device and the shell
// through Services. It starts with the system's back ends and no terminal;
// start-up attaches the terminal, tests put fakes in place and call
// UseSystemServices() afterwards.
#pragma once

class Terminal;
class Clock;
class Printer;
class SerialDevice;
class CommandInterpreter;

struct PlatformServices {
  ::Terminal* Terminal = nullptr;  // not owned; null = no display
  ::Clock* Clock = nullptr;
  ::Printer* Printer = nullptr;
  SerialDevice* Serial = nullptr;
  CommandInterpreter* Shell = nullptr;
};

extern PlatformServices Services;

// The system's back ends, none of which needs curses: the monotonic clock,
// RZ5270_PRINTER or lp, the termios device and $SHELL; no terminal.
PlatformServices SystemServices();
// Services = SystemServices().
void UseSystemServices();
