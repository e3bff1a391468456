// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the console and the real terminal: the screen grid is
// shown through it, cell by cell, and keys come from it. The ncursesw back
// end lives in platform/; tests use a scripted fake that records the cells.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The smallest terminal the program runs in, and what a smaller one shows.
inline constexpr int MinimumCols = 80, MinimumRows = 24;
inline const std::string TerminalSizeMessage =
    "rz5270: the terminal must be at least 80 columns by 24 rows";

// One screen cell: a CP437 character and its PC attribute.
struct ScreenCell {
  uint8_t Char = ' ';
  uint8_t Attr = 7;  // background * 16 + foreground, +128 = blink
  bool operator==(const ScreenCell&) const = default;
};

// What a flush sends: nothing (the display cannot show the grid now), the
// cells changed since the last flush, or every cell (the display was lost).
enum class FlushScope { Nothing, Changes, Everything };

enum class CursorShape { Hidden, Underline, Block };

// Where the terminal's cursor stands after a flush (1-based; row 0: where
// the last cell written left it) and how it looks.
struct TerminalCursor {
  int Row = 0, Column = 0;
  CursorShape Shape = CursorShape::Hidden;
  bool operator==(const TerminalCursor&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // A flush of the grid: BeginFlush says what the display takes, WriteCells
  // then puts runs of cells of one row (1-based, clipped to the display),
  // and Commit shows them all at once with the cursor.
  virtual FlushScope BeginFlush() = 0;
  virtual void WriteCells(int row, int column, std::span<const ScreenCell> cells) = 0;
  virtual void Commit(const TerminalCursor& cursor) = 0;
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

// How the program takes a real terminal: the start-up check (what keeps
// standard input and output from serving, "" when they can),
// taking it over (nullptr when it cannot be set up), and handing it back
// for good before a last message. The curses back end provides one; start-up
// is handed it by main, so that only the program itself links curses.
struct TerminalBackEnd {
  std::string (*Check)();
  Terminal* (*Start)();
  void (*Stop)();
};
