// SPDX-License-Identifier: GPL-3.0-or-later
// The seam to the printer: a line-oriented text device whose failures come
// back as system error codes (errno): ETIMEDOUT for a printer that takes no
// byte in time, ENODEV when the spooler cannot be run, EIO when it fails.
#pragma once

#include <functional>
#include <string>

class Printer {
 public:
  virtual ~Printer() = default;
  // Each returns 0 or a system error code; Close is called after a successful
  // Open whatever happened in between.
  virtual int Open() = 0;
  virtual int WriteLine(const std::string& line) = 0;
  virtual int Close() = 0;
};

struct PrinterState {
  // RZ5270_PRINTER as start-up found it, made absolute; "" = the spooler lp.
  std::string Path;
  // A printer that takes no byte for IdleSeconds, or lp not finished
  // SpoolerSeconds after its last line, gives 24 "Device timeout". Tests
  // may shorten them.
  double IdleSeconds = 10.0;
  double SpoolerSeconds = 30.0;
  // How Path reaches the file system when it is opened: start-up hands in
  // the case-insensitive resolution every other file name goes through.
  std::function<std::string(const std::string&)> ResolveName = [](const std::string& name) {
    return name;
  };
};

extern PrinterState Printing;

// Fills Printing.Path from RZ5270_PRINTER. A relative path is taken from
// the current directory once, here, so that the file dialog or the Dos
// shell changing directory later does not move the printout.
void SetUpPrinter();

// The system's printer: the file or device of Printing.Path (appended to),
// otherwise the print spooler lp. A reader that goes away gives 57, never
// SIGPIPE.
Printer& SystemPrinter();
