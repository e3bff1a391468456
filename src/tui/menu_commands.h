// SPDX-License-Identifier: GPL-3.0-or-later
// The commands at the ends of the File, Clone and Print menus: Load (11),
// Save (12), Dos (13), Quit (14), PC -> TR (31), PC <- TR (32) and Current
// (41). Each does its work and sets MenuPath, Redraw (and for Load and
// PC <- TR OldPath) so the redraw brings the user back to the table view.
#pragma once

bool IsMenuCommandCode(int code);
void RunMenuCommand(int code);
