// SPDX-License-Identifier: GPL-3.0-or-later
// The status line on the last screen row: file name, progress texts, errors.
#pragma once

#include <string>

inline const std::string ProductLabel = "RZ-5270(FOR SB-R40)";
// Follows the file name while the image holds unsaved edits.
inline const std::string ModifiedMark = " (modified)";

// Shows message on the status line; when it is the file name (compared
// ignoring case), in CP437 ("?" for what has no CP437 form) as
// StatusFileName has it, or, when an error is pending in LastError,
// "ERROR: " and the error's text instead, which sets ErrorShown and clears
// LastError, or else the StatusNotice in the same colours, cut to fit at
// its end. With only a sheet open (a
// two-character MenuPath) the hint "[ ESC ]..Top Menu" goes to row 1. The
// cursor and the current colours stay as they were. Any other text
// (progress) is sent to the terminal at once.
void ShowStatus(const std::string& message);
// ShowStatus of the file in use: its name, or what an error or a notice
// shows in its place.
void ShowFileStatus();
// The columns the status line's text may take: those before the label but
// the last, which keeps them apart.
int StatusTextWidth();
// The file name (CP437) as the status line shows it: followed by
// ModifiedMark when modified, which is always whole; a name too long for
// StatusTextWidth is shortened at its start, with "..." in place of what
// is left out.
std::string StatusFileName(const std::string& name, bool modified);
// Says on the status line why an entry was refused, "refused: " and the
// reason in place of the file name until the next key; a reason too long
// for the columns before the label is cut at its end.
void ShowRefusal(const std::string& reason);
// Writes text at the start of the last row in the given colours, blanks up
// to the label, and the label at columns ScreenCols-19 ... ScreenCols-1.
// The text keeps a blank before the label: a longer one shows its end
// after "..." (the end of a path names the file).
void PaintStatusLine(int foreground, int background, const std::string& text);
// The colours that reproduce the attribute of a screen cell: a set bit 7
// comes back as a blinking foreground (16-31).
void CellColours(int row, int column, int& foreground, int& background);
