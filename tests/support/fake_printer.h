// A printer for tests: keeps the lines it is sent, and can fail on a given
// line with a given error number.
#pragma once

#include <string>
#include <vector>

#include "L_RPF3/platform/printer.h"
#include "L_RPF3/platform/services.h"

class FakePrinter : public Printer {
 public:
  FakePrinter() { Services.Printer = this; }
  ~FakePrinter() override { Services.Printer = &SystemPrinter(); }
  int Open() override {
    ++opens;
    return openError;
  }
  int WriteLine(const std::string& line) override {
    if (static_cast<int>(lines.size()) + 1 == failOnLine) return failError;
    lines.push_back(line);
    return 0;
  }
  int Close() override {
    ++closes;
    return 0;
  }

  std::vector<std::string> lines;
  int openError = 0;
  int failOnLine = 0;  // 1-based; 0 = never
  int failError = 27;
  int opens = 0, closes = 0;
};
