// The seam to the printer: a line-oriented text device whose failures come
// back as the program's error numbers.
#pragma once

#include <string>

class Printer {
 public:
  virtual ~Printer() = default;
  // Each returns 0 or an error number; Close is called after a successful
  // Open whatever happened in between.
  virtual int Open() = 0;
  virtual int WriteLine(const std::string& line) = 0;
  virtual int Close() = 0;
};

// The printer in use: the file or device named by RZ5270_PRINTER (appended
// to), otherwise the print spooler lp, unless a test has put another in
// its place.
Printer& ActivePrinter();
// Puts a printer in place (not owned); nullptr restores the system's.
void UsePrinter(Printer* printer);
