// SPDX-License-Identifier: GPL-3.0-or-later
// The clone link as the interactive program runs it: progress on the
// status line as "Sending " or "Receiving " and one mark per record, Esc
// from the keyboard ending a read (while writing every key is read and
// ignored), a window resized meanwhile followed with the progress shown
// again on the new last row.
#pragma once

#include <string>

#include "core/clone_protocol.h"

class CloneConsole : public CloneProgress, public CloneCancel {
 public:
  explicit CloneConsole(int direction) : direction_(direction) {}
  void Show(size_t done, size_t all, int direction) override;
  int Descriptor() override;
  bool Cancelled() override;

 private:
  int direction_;
  std::string progress_;  // the progress text on the status line
};

// Runs a transfer of RadioImage in the given direction on ClonePort, with
// the program's model code, revision and CloneBaud, on the console as
// above. Returns 0, 1 (Esc while reading, "Clone terminated") or 77 (any
// failure, "CLONE error"), also left in LastError.
int RunConsoleClone(int direction);
