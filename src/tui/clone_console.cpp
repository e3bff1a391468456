// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/clone_console.h"

#include "core/radio_image.h"
#include "core/serial_port.h"
#include "core/transceiver_model.h"
#include "platform/services.h"
#include "platform/terminal.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/status_line.h"

// Connects a clone transfer to the screen and keyboard: one object serves as both progress display
// and cancel check. The transfer calls back into it, and the last progress text is kept so that a
// resize can show it again.
void CloneConsole::Show(size_t done, size_t all, int direction) {
  const std::string label = direction == CloneDirection::Read ? "Receiving " : "Sending ";
  // With 2 of 5 records done this gives "oo..."; done must not exceed all, as the difference is
  // unsigned.
  progress_ = label + std::string(done, 'o') + std::string(all - done, '.');
  ShowStatus(progress_);
  UpdateTerminal();
}

int CloneConsole::Descriptor() {
  return Services.Terminal ? Services.Terminal->InputDescriptor() : -1;
}

bool CloneConsole::Cancelled() {
  const std::string key = PollKey();
  // The size is followed only when no key was waiting; before the first progress there is nothing
  // to show again.
  if (key.empty() && FollowTerminalSize() && !progress_.empty()) {
    ShowStatus(progress_);
    UpdateTerminal();
  }
  return key == Key::Esc && direction_ == CloneDirection::Read;
}

int RunConsoleClone(int direction) {
  CloneConsole console(direction);
  CloneRequest request = TransferRequest(direction, PortDevicePath(Program.ClonePort));
  request.Progress = &console;
  // Without a terminal there is no key to wait for.
  request.Cancel = Services.Terminal ? &console : nullptr;
  return RunClone(request, Program.Image).Error;
}
