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

inline constexpr int MaxDirEntries = 100;

struct FileDialogState {
  std::vector<DirEntry> DirEntries;  // the directory shown, at most 100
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
// (ignoring case), then "..", then the subdirectories, each group sorted
// by name ignoring case, at most MaxDirEntries. Returns the count.
int ReadDirectory(std::vector<DirEntry>& entries, const std::string& pattern,
                  const std::string& directory);

// A framed list at the cursor with a title; Up/Down (Ctrl-E/Ctrl-X) move
// the selection (1-based), Enter or Esc end it. Returns the ending key.
std::string ListSelect(int& selection, const std::string& title,
                       const std::vector<std::string>& lines, int rows, int foreground,
                       int background);

// 0 = a file was picked (drive, directory, file name it), -1 = Esc,
// otherwise an error number.
int BrowseDirectory(std::string& drive, std::string& directory, std::string& file);

// The full name of the file picked; after Esc the pattern in the directory
// where browsing ended; after an error the pattern unchanged.
std::string BrowseForFile(const std::string& pattern);

// The name box. 0 = accepted (name holds it, upper-cased, ".RPF" added
// when it has no full stop), 1 = Esc (name unchanged).
int FileDialog(std::string& name);
