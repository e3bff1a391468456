// SPDX-License-Identifier: GPL-3.0-or-later
// What a signal that ends the program must still put right, published
// before the signal can come: the clone port's descriptor (so its exclusive
// use is cleared and its driver settings restored) and a temporary file
// being written (so it is removed).
// The handler itself calls only async-signal-safe functions.
#pragma once

struct serial_struct;

// The open clone port, or -1 when none is open; restore, when given, the
// driver settings (TIOCSSERIAL) to put back before it is closed. The
// settings are copied.
void PublishClonePort(int fd, const serial_struct* restore = nullptr);
// A temporary file being written beside a target: its full path, or nullptr
// when there is none. The path is copied; a longer one than the handler's
// buffer is not published (the caller keeps it short by writing beside the
// target).
void PublishTemporaryFile(const char* path);

// Releases the published port (clear exclusive use, restore its driver
// settings, close) and removes the
// published temporary file. Safe inside a signal handler; called by the
// handlers that end the program.
void UndoPublished();
