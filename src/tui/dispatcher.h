// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop over MenuPath: one pass carries out the code at its end (a
// menu step, a sheet's table view or a command) and then redraws the screen
// from the path, the sheet first and every open menu box over it.
#pragma once

#include <string>

struct DispatcherState {
  // MenuPath as it was when the pass began: what is on the screen already.
  // A command empties it to have the sheet rebuilt from the image.
  std::string OldPath;
  // -1 once the code's action wants the screen redrawn and the pass ended.
  int Redraw = 0;
};

extern DispatcherState Dispatcher;
void ResetDispatcher();

// One pass; returns after one redraw.
void Dispatch();

// Draws the codes of MenuPath from character index start on: menu boxes,
// and sheet codes rebuilt or only shown against oldPath.
void DrawPathCodes(size_t start, const std::string& oldPath);
