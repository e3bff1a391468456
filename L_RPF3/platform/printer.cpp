#include "L_RPF3/platform/printer.h"

namespace {
// Placeholder: the file and spooler printers follow.
class SystemPrinter : public Printer {
 public:
  int Open() override { return 68; }
  int WriteLine(const std::string&) override { return 68; }
  int Close() override { return 0; }
};
SystemPrinter systemPrinter;
Printer* active = nullptr;
}  // namespace

Printer& ActivePrinter() {
  return active ? *active : systemPrinter;
}
void UsePrinter(Printer* printer) {
  active = printer;
}
