// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/file_dialog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "base/cp437.h"
#include "base/lists.h"
#include "base/text.h"
#include "core/errors.h"
#include "core/paths.h"
#include "tui/directories.h"
#include "tui/keyboard.h"
#include "tui/line_editor.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/status_line.h"
#include "tui/windows.h"

FileDialogState FileDialogs;

namespace {
// Columns of the name box's text window.
constexpr int NameWindow = 36;
}  // namespace

void ResetFileDialogState() {
  FileDialogs = FileDialogState{};
}

namespace {
std::string TwoDigits(int a, int b, int c, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", a % 100, separator, b % 100, separator,
                c % 100);
  return text;
}

// The name as the 12-column name column shows it: the 8.3 layout (name in
// columns 1-8, full stop and extension from column 9) when it fits; else
// the name itself when it is short enough; else its start ended by "~".
// A name in UTF-8 is shown in CP437, "?" standing for what it cannot show.
std::string ShownName(const std::string& fileName) {
  const std::string name = Utf8ToCp437(fileName);
  const auto dot = name.find('.');
  if (dot != std::string::npos && dot > 0 && dot <= 8 && name.find('.', dot + 1) == name.npos &&
      name.size() - dot <= 4)
    return FixedText(name.substr(0, dot), 8) + name.substr(dot);
  if (name.size() <= 12) return name;
  return name.substr(0, 11) + "~";
}

// DOS wildcard match ignoring case: "*" any run, "?" any one character;
// "*.*" matches every name.
bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  const std::string p = UpperCase(pattern), n = UpperCase(name);
  size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (j < n.size()) {
    if (i < p.size() && (p[i] == '?' || p[i] == n[j])) {
      ++i;
      ++j;
    } else if (i < p.size() && p[i] == '*') {
      star = i++;
      mark = j;
    } else if (star != std::string::npos) {
      i = star + 1;
      j = ++mark;
    } else {
      return false;
    }
  }
  while (i < p.size() && p[i] == '*') ++i;
  return i == p.size();
}

std::string LastCharacters(const std::string& text, size_t count) {
  return text.size() > count ? text.substr(text.size() - count) : text;
}

bool ByNameIgnoringCase(const SearchRecord& a, const SearchRecord& b) {
  const std::string ua = UpperCase(a.Name), ub = UpperCase(b.Name);
  return ua != ub ? ua < ub : a.Name < b.Name;
}

// The files and the subdirectories of the current directory, each sorted.
void SearchDirectory(std::vector<SearchRecord>& files, std::vector<SearchRecord>& directories) {
  DIR* dir = opendir(".");
  if (!dir) {
    Trap(-1);
    return;
  }
  while (dirent* entry = readdir(dir)) {
    SearchRecord record;
    record.Name = entry->d_name;
    if (record.Name == "." || record.Name == "..") continue;
    struct stat info {};
    if (stat(entry->d_name, &info) != 0) continue;  // a dangling link
    record.IsDirectory = S_ISDIR(info.st_mode);
    // Only plain files: a pipe or device picked here would hang the loader.
    if (!record.IsDirectory && !S_ISREG(info.st_mode)) continue;
    record.Size = info.st_size;
    record.ModificationTime = info.st_mtime;
    record.ReadOnly = (info.st_mode & S_IWUSR) == 0;
    record.Hidden = record.Name[0] == '.';
    (record.IsDirectory ? directories : files).push_back(record);
  }
  closedir(dir);
  std::sort(files.begin(), files.end(), ByNameIgnoringCase);
  std::sort(directories.begin(), directories.end(), ByNameIgnoringCase);
}
}  // namespace

DirEntryTexts FormatDirEntry(const SearchRecord& record) {
  DirEntryTexts texts;
  texts.Name = ShownName(record.Name);
  std::tm local{};
  localtime_r(&record.ModificationTime, &local);
  texts.Date = TwoDigits(local.tm_year, local.tm_mon + 1, local.tm_mday, '-');
  texts.Time = TwoDigits(local.tm_hour, local.tm_min, local.tm_sec, ':');
  texts.Attributes = std::string("_") + (record.IsDirectory ? "D" : "_") + "__" +
                     (record.Hidden ? "H" : "_") + (record.ReadOnly ? "R" : "_");
  char size[16];
  std::snprintf(size, sizeof size, "%10lld", static_cast<long long>(record.Size));
  texts.Size = record.IsDirectory ? "<DIR>     " : size;
  return texts;
}

int ReadDirectory(std::vector<DirEntry>& entries, const std::string& pattern,
                  const std::string& directory) {
  entries.clear();
  std::vector<SearchRecord> files, directories;
  SearchDirectory(files, directories);
  for (const SearchRecord& file : files) {
    if (!Matches(pattern, file.Name)) continue;
    DirEntryTexts texts = FormatDirEntry(file);
    entries.push_back({FixedText(texts.Name, 13), texts.Date, texts.Time, file.Name});
  }
  if (directory != "/")
    entries.push_back({FixedText("..", 13), "  <DIR> ", std::string(8, ' '), ".."});
  for (const SearchRecord& sub : directories) {
    DirEntryTexts texts = FormatDirEntry(sub);
    entries.push_back({FixedText(texts.Name, 13), "  <DIR> ", texts.Time, sub.Name});
  }
  return static_cast<int>(entries.size());
}

namespace {
// Lines a key moves the selection by: one for Up and Down, a page for PgUp
// and PgDn, the whole list for Home and End (the ends); 0 for other keys.
int SelectionStep(const std::string& key, int rows, int count) {
  if (KeyDirection(key) == Direction::Down) return 1;
  if (KeyDirection(key) == Direction::Up) return -1;
  if (key == Key::PgDn) return rows;
  if (key == Key::PgUp) return -rows;
  if (key == Key::End) return count;
  if (key == Key::Home) return -count;
  return 0;
}
}  // namespace

std::string ListSelect(int& selection, const std::string& title,
                       const std::vector<std::string>& lines, int rows, int foreground,
                       int background) {
  const int r = Console.CursorRow, c = Console.CursorColumn;
  int w = 0;
  for (const std::string& line : lines) w = std::max(w, static_cast<int>(line.size()));
  const int count = static_cast<int>(lines.size());
  SetColours(foreground, background);
  DrawFrame(r, c, r + rows + 1, c + w + 1);
  if (!TrimBlanks(title).empty()) {
    // A long title keeps its end, where a path says where the user is.
    const size_t room = static_cast<size_t>(std::max(w - 2, 3));
    Locate(r, c + 1);
    std::string shown = "[";  // appended: GCC 12 warns wrongly on "literal" + string
    if (title.size() <= room) {
      shown += title;
    } else {
      shown += "...";
      shown += LastCharacters(title, room - 3);
    }
    shown += "]";
    WriteText(shown);
  }
  selection = std::clamp(selection, 1, std::max(count, 1));
  int top = std::clamp(selection - rows + 1, 1, selection);
  for (;;) {
    SetColours(foreground, background);
    for (int i = 0; i < rows; ++i) {
      Locate(r + 1 + i, c + 1);
      const int index = top + i;  // 1-based
      WriteText(FixedText(index <= count ? lines[index - 1] : "", static_cast<size_t>(w)));
    }
    if (count > 0) HighlightSpan(r + 1 + selection - top, c + 1, w);
    const std::string key = GetKey();
    if (key == Key::Enter || key == Key::Esc) {
      Locate(r, c);
      return key;
    }
    const int step = SelectionStep(key, rows, count);
    selection = std::clamp(selection + step, 1, std::max(count, 1));
    // A page moves the window with the selection; any move keeps the
    // selection in the window and the window on the list.
    if (key == Key::PgUp || key == Key::PgDn) top += step;
    top = std::clamp(top, selection - rows + 1, selection);
    top = std::clamp(top, 1, std::max(count - rows + 1, 1));
  }
}

int BrowseDirectory(std::string& directory, std::string& file) {
  std::string lastDirectory;
  if (GetCurrentDirectory(lastDirectory) != 0) return GetLastError();
  for (;;) {
    if (GetLastError() != 0) {
      // The change picked last time failed: say so, and list the last good
      // directory again.
      const int failed = GetLastError();
      ShowFileStatus();
      ChangeDirectory(lastDirectory);
      if (GetLastError() != 0) return std::max(failed, GetLastError());
    }
    std::string current;
    GetCurrentDirectory(current);
    ReadDirectory(FileDialogs.DirEntries, file, current);
    // A directory that cannot be listed is a failed change, unless it is
    // where browsing began: then its error is shown over what there is.
    if (GetLastError() != 0 && current != lastDirectory) continue;
    if (GetLastError() != 0) ShowFileStatus();
    lastDirectory = current;

    std::vector<std::string> lines;
    for (const DirEntry& entry : FileDialogs.DirEntries)
      lines.push_back(entry.Name + entry.Second + " " + entry.Third);
    if (lines.empty()) lines.push_back(std::string(30, ' '));
    int selection = 1;
    const std::string title = Utf8ToCp437(JoinPath(lastDirectory, file));
    if (ListSelect(selection, title, lines, 10, 7, 0) == Key::Esc) return -1;
    if (selection > static_cast<int>(FileDialogs.DirEntries.size())) continue;
    const DirEntry& picked = FileDialogs.DirEntries[selection - 1];
    std::string name = picked.RealName;
    if (name == ".." || picked.Second.find("DIR") != std::string::npos) {
      ChangeDirectory(name);
    } else {
      directory = lastDirectory;
      file = name;
      return 0;
    }
  }
}

std::string BrowseForFile(const std::string& pattern) {
  std::string savedDirectory;
  const bool directoryKnown = GetCurrentDirectory(savedDirectory) == 0;
  std::string directory, file;
  SplitPath(pattern, directory, file);
  std::string result = pattern;
  FileDialogs.Picked.clear();
  ClearLastError();
  // Only a pattern without a directory needs the current one, which may
  // have been removed: an absolute pattern is browsed all the same.
  if (directory.empty()) GetCurrentDirectory(directory);
  if (GetLastError() == 0 && ChangeDirectory(directory) == 0) {
    const int browsed = BrowseDirectory(directory, file);
    if (browsed == 0 || browsed == -1) {
      std::string ended;
      GetCurrentDirectory(ended);
      result = JoinPath(ended, file);
      if (browsed == 0) FileDialogs.Picked = result;
    } else {
      SetLastError(browsed);
    }
  }
  if (GetLastError() != 0) {
    // The error is on the status line; the dialog goes on without it.
    ShowFileStatus();
    ClearLastError();
    if (directoryKnown) ChangeDirectory(savedDirectory);
    return pattern;
  }
  return result;
}

namespace {

bool HasWildcards(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

// Whether text, typed into the box, names a file rather than a pattern
// to browse (an empty name part, or one with wildcards).
bool NamesAFile(const std::string& text) {
  std::string directory, file;
  SplitPath(text, directory, file);
  return !file.empty() && !HasWildcards(file);
}

// Draws the name box: its frame and the prompt.
void OpenNameBox() {
  OpenWindow(2, 10, 2, 46);
  Locate(3, 12);
  WriteText("FILE: ");
}

// A key that types one character, from the blank to "~".
bool TypesACharacter(const std::string& key) {
  return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

// Shows text in the box as the editor does (the end of a long one, the
// cursor after it) and reads the first key.
std::string FirstKey(const std::string& text) {
  Locate(3, 18);
  WriteText(FixedText(LastCharacters(text, NameWindow), NameWindow));
  Locate(3, 18 + std::min(static_cast<int>(text.size()), NameWindow));
  Console.BlockCursor = Console.OverwriteMode;
  SetCursorVisible(true);
  const std::string key = GetKey();
  SetCursorVisible(false);
  return key;
}
}  // namespace

int FileDialog(std::string& name) {
  std::string text = TrimBlanks(name);
  // A name offered (Save's current file) or picked in the browser comes
  // back as it is; only a typed name is read: "\" as "/", "~" as the home
  // directory, ".RPF" added when it holds no full stop.
  const std::string offered = NamesAFile(text) ? text : "";
  FileDialogs.Picked.clear();
  SetColours(7, 0);
  OpenNameBox();
  bool browserOpen = false;
  for (;;) {
    SetColours(7, 0);
    // The text is the program's (the name offered, a pattern, a picked
    // name): appending to it is never what is meant, so a character typed
    // first replaces it. Any other first key edits it.
    std::string first = FirstKey(text);
    if (TypesACharacter(first)) text.clear();
    Locate(3, 18);
    int cursor = static_cast<int>(TrimTrailingBlanks(text).size()) + 1;
    int scroll = 1;
    // 80 characters to type in; a longer full name (a deep directory) is
    // kept whole, since a cut one would name another file.
    const int width = std::max(80, static_cast<int>(text.size()));
    const std::string key =
        EditOpenLine(text, width, NameWindow, cursor, scroll, first, PrintableChars());
    text = TrimBlanks(text);
    if (key == Key::Esc) return 1;
    if (key == Key::Enter) {
      if (!text.empty() && (text == offered || text == FileDialogs.Picked)) {
        name = text;
        return 0;
      }
      const std::string typed = ExpandHome(SlashPath(text));
      if (NamesAFile(typed)) {
        name = text.find('.') == std::string::npos ? typed + ".RPF" : typed;
        return 0;
      }
      if (!browserOpen) {
        OpenWindow(2, 10, 16, 46);
        OpenNameBox();
        browserOpen = true;
      }
      Locate(3, 12);
      WriteText("FILE: " + FixedText(LastCharacters(typed, NameWindow), NameWindow));
      Locate(5, 13);
      std::string directory, file;
      SplitPath(typed, directory, file);
      text = BrowseForFile(directory + file);
    }
  }
}
