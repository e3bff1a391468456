/*
 * Connects a clone transfer to the status line and keyboard. RunConsoleClone fills a request from
 * the program's settings and hands it one CloneConsole for both progress and cancelling, so the
 * text last shown is at hand when a resize calls for a redraw.
 */
#include "L_RPF3/clone_console.h"

#include "L_RPF3/keyboard.h"
#include "L_RPF3/platform/services.h"
#include "L_RPF3/platform/terminal.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/serial_port.h"
#include "L_RPF3/status_line.h"

void CloneConsole::Show(size_t done, size_t all, int direction) {
  const std::string label = direction == CloneDirection::Read ? "Receiving " : "Sending ";
  // done must not exceed all, or the unsigned difference wraps. 2 of 5 gives "oo...".
  progress_ = label + std::string(done, 'o') + std::string(all - done, '.');
  ShowStatus(progress_);
  UpdateTerminal();
}

int CloneConsole::Descriptor() {
  return Services.Terminal ? Services.Terminal->InputDescriptor() : -1;
}

bool CloneConsole::Cancelled() {
  const std::string key = PollKey();
  if (key.empty() && FollowTerminalSize() && !progress_.empty()) {
    ShowStatus(progress_);
    UpdateTerminal();
  }
  // The key has been taken from the keyboard by now, so Esc during a write is swallowed.
  return key == Key::Esc && direction_ == CloneDirection::Read;
}

int RunConsoleClone(int direction) {
  CloneConsole console(direction);
  CloneRequest request;
  request.Direction = direction;
  request.ModelCode = Program.ModelCode;
  request.ModelRevision = Program.ModelRevision;
  request.Baud = Program.CloneBaud;
  request.Device = PortDevicePath(Program.ClonePort);
  // The request only points at console, which lives until this function returns.
  request.Progress = &console;
  // Without a terminal there is no key to wait for.
  request.Cancel = Services.Terminal ? &console : nullptr;
  return RunClone(request, Image.RadioImage).Error;
}
