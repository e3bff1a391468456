// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved edits kept when the program ends, or when a Load or a read
// replaces the image they were made on. The bytes File / Save would
// write are published after every change of the image and compared with
// those of the image as it was last loaded, saved, read from or written to
// the radio (the baseline); when they differ, the end of the program (its
// own end, a signal that ends it, a crash) writes them into the archive as
// an "unsaved" copy and names it on standard error. The image in memory
// and the user's file are never touched.
//
// Everything the copy needs (the bytes, the archive folder, the current
// file's path, the local time's UTC offset, the texts of errors) is ready
// before a signal can come, so that keeping it calls only sigprocmask, alarm,
// mkdir, clock_gettime, open, write, fsync, close and unlink.
#pragma once

#include <string>

struct ArchivePlace;

// Where copies go (FindArchive's place: its folders are made only when a
// copy is kept). Until this is called nothing is ever kept; it starts
// afresh with no baseline and nothing unsaved.
void PrepareUnsavedCopy(const ArchivePlace& place);

// finishedText is the clone file of the image just loaded, saved, read or
// written: nothing is unsaved from here on.
void TakeUnsavedBaseline(const std::string& finishedText);
// finishedText is the clone file of the image as it is after a change; the
// copy would hold it when it differs from the baseline. file, the current
// file's path, goes with it for the line.
void PublishUnsavedText(const std::string& finishedText, const std::string& file);
// True when the bytes last published differ from the baseline.
bool HasUnsavedChanges();
// The baseline as it is now, so that it can be taken again later (undoing
// a Load brings back the file that was current and its baseline).
const std::string& UnsavedBaseline();

// Keeps the unsaved edits, once in the life of the program: with unsaved
// changes and the archive not off, the copy is written (its folders made,
// named by the time now, created exclusively), the crash signals held back
// until it is complete, and bounded by a second (StartAlarmBound), after
// which a file system that hangs ends the program with the line saying
// that the archive folder did not answer.
// Returns the line for standard error ("rz5270: unsaved changes to FILE
// kept in PATH" or "rz5270: unsaved changes could not be kept: REASON",
// with its line end), or "" when there is nothing to say.
// Async-signal-safe.
const char* KeepUnsavedCopy();

// Keeps the unsaved edits while the program goes on, before a new baseline
// is taken (a Load or a read replaced the image they were made on): the
// copy KeepUnsavedCopy would write, as often as asked, its wait bounded by
// one second without ending the program. Returns "" when the copy was
// written or nothing is to be kept (no unsaved changes, the archive off),
// otherwise why it could not be written.
std::string KeepUnsavedCopyNow();
