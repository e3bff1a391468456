// SPDX-License-Identifier: GPL-3.0-or-later
// The file selection dialog of Load and Save: a one-line name box and,
// for an empty name or wildcards, a browser over files and directories.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// One line of the browser's list. Name, Second and Third are the shown
// columns (13, 8 and 8 characters); RealName is the entry's name on disk,
// which a name cut to fit the column still leads back to.
struct DirEntry {
  std::string Name;
  std::string Second;
  std::string Third;
  std::string RealName;
};

struct FileDialogState {
  // The directory shown: every matching file, then ".." and every directory.
  std::vector<DirEntry> DirEntries;
  // The full name of the file last picked in the browser, as the file
  // system has it; "" when the browser ended otherwise.
  std::string Picked;
};

extern FileDialogState FileDialogs;
void ResetFileDialogState();

// What the directory search gives for one name.
struct SearchRecord {
  std::string Name;
  bool IsDirectory = false;
  int64_t Size = 0;
  std::time_t ModificationTime = 0;
  bool ReadOnly = false;
  bool Hidden = false;
};

// The texts of one entry.
struct DirEntryTexts {
  std::string Name;        // 8.3 layout; a longer name cut and ended with "~"
  std::string Date;        // yy-mm-dd
  std::string Time;        // hh:mm:ss
  std::string Size;        // 10 columns, "<DIR>     " for a directory
  std::string Attributes;  // "ADVSHR" with "_" for each clear bit
};

DirEntryTexts FormatDirEntry(const SearchRecord& record);

// Fills entries with the files of the current directory matching pattern
// (ignoring case), then "..", then every subdirectory, each group sorted by
// name ignoring case. Returns the count.
int ReadDirectory(std::vector<DirEntry>& entries, const std::string& pattern,
                  const std::string& directory);

// A framed list at the cursor with a title (a long one shows its end after
// "..."), scrolling through rows lines; Up/Down (Ctrl-E/Ctrl-X) move the
// selection (1-based) by a line, PgUp/PgDn by a page, Home/End to the first
// or last line; Enter or Esc end it. Returns the ending key.
std::string ListSelect(int& selection, const std::string& title,
                       const std::vector<std::string>& lines, int rows, int foreground,
                       int background);

// 0 = a file was picked (directory and file name it), -1 = Esc,
// otherwise an error number.
int BrowseDirectory(std::string& directory, std::string& file);

// The full name of the file picked (also left in FileDialogs.Picked);
// after Esc the pattern in the directory where browsing ended; after an
// error the pattern unchanged.
std::string BrowseForFile(const std::string& pattern);

// The name box. 0 = accepted, 1 = Esc (name unchanged). A character typed
// as the first key, on opening and each time the box comes back from the
// browser, replaces the text shown; any other first key keeps it to edit.
// The accepted name reaches the file system as typed or picked, never
// upper-cased: the name offered, or one picked in the browser, comes back
// unchanged; a typed one has "\" read as "/", a leading "~" as the home
// directory and ".RPF" added when it holds no full stop.
int FileDialog(std::string& name);
