// Screen furniture: set-up, frames, cleared areas, windows, the highlight
// and the help window.
#pragma once

void SetUpScreen();
void DrawFrame(int top, int left, int bottom, int right);
void ClearArea(int top, int left, int bottom, int right);
// Every row above the status line, in the current colours.
void ClearWorkArea();
void OpenWindow(int top, int left, int height, int width);
void UseCellColours(int row, int column);
// Swaps foreground and background of length cells; length 0 = the last span.
void HighlightSpan(int row, int column, int length);
void ShowHelp(int topic);
