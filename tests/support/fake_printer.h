// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for tests: keeps the lines it is sent, and can fail on a given
// line with a given system error.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/services.h"

class FakePrinter : public Printer {
 public:
  FakePrinter() { Services.Printer = this; }
  ~FakePrinter() override { Services.Printer = &SystemPrinter(); }
  int Open() override {
    ++Opens;
    return OpenError;
  }
  int WriteLine(const std::string& line) override {
    if (static_cast<int>(Lines.size()) + 1 == FailOnLine) return FailError;
    Lines.push_back(line);
    return 0;
  }
  int Close() override {
    ++Closes;
    return 0;
  }

  std::vector<std::string> Lines;
  int OpenError = 0;
  int FailOnLine = 0;  // 1-based; 0 = never
  int FailError = EIO;
  int Opens = 0, Closes = 0;
};
