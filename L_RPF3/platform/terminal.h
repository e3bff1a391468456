// The seam between the console and the real terminal: the screen grid is
// shown through it and keys come from it. The ncursesw back end lives in
// platform/; tests use a scripted fake.
#pragma once

#include <string>

struct ConsoleState;

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the display up to date with the grid's changed cells and cursor.
  virtual void Show(ConsoleState& console) = 0;
  // Waits up to timeoutMs milliseconds (negative: without limit) for one key
  // in PC form (one character, or NUL and the scan code); "" when none came.
  // A wait without limit also ends with "" when the terminal changed its
  // size meanwhile, so the caller can measure it again.
  virtual std::string ReadKey(int timeoutMs) = 0;
  // Throws away the keys typed while the program was busy (whole keys).
  // Fakes keep their script.
  virtual void DiscardTypeAhead() {}
  // A descriptor that becomes readable when a key arrives, so a caller can
  // wait on keys and a device together; -1 when there is none (fakes).
  virtual int InputDescriptor() const { return -1; }
  // Measures the terminal: columns and rows.
  virtual void Measure(int& cols, int& rows) = 0;
  // True when the terminal shows colours (and NO_COLOR is unset or empty).
  virtual bool HasColours() const = 0;
  // Hands the terminal back in its normal mode (for the shell), and takes it
  // again afterwards.
  virtual void Suspend() {}
  virtual void Resume() {}
};
