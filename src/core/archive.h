// SPDX-License-Identifier: GPL-3.0-or-later
// The archive: a copy, in the clone-file format, of every image read from
// or written to a radio (and of unsaved edits), kept in one folder and named
// by local time and kind so that nothing is ever overwritten. A copy that
// fails costs the copy only, never the transfer.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

struct ImageState;

enum class ArchiveKind { Read, Write, Unsaved };

// The word a kind has in file names and in the listing.
const char* ArchiveKindName(ArchiveKind kind);

// Where copies go, computed before any copy is made, so that a copy taken
// in a signal handler needs nothing but this, a timestamp and its UTC offset.
struct ArchivePlace {
  bool Off = false;       // RZ5270_ARCHIVE is "off"
  std::string Directory;  // absolute, no trailing "/"; "" when none is known
  std::string Problem;    // why there is no directory, when not Off
};

// The archive folder from the environment: RZ5270_ARCHIVE (a directory, or
// "off"), else $XDG_DATA_HOME/rz5270/archive (an absolute XDG_DATA_HOME),
// else ~/.local/share/rz5270/archive. Creates nothing.
ArchivePlace FindArchive();

// FindArchive, with the folder and its parents created (mode 0700, as data
// folders of a user are). A folder that cannot be made leaves its reason in
// Problem.
ArchivePlace PrepareArchive();

// Local time minus UTC at when, in seconds.
long UtcOffsetAt(std::time_t when);

// Writes the name of a copy into out (size bytes, NUL-terminated):
// "20261223-142501-read.RPF" for sequence 1, "20261223-142501-2-read.RPF"
// for 2 and so on. Local time is when + utcOffset. Uses no library state,
// so a signal handler may call it. Returns false when out is too small.
bool ArchiveName(char* out, std::size_t size, std::time_t when, long utcOffset, int sequence,
                 ArchiveKind kind);

// Makes directory (absolute) and every missing folder above it, mode 0700
// as data folders of a user are: 0 or the errno. Async-signal-safe.
int MakeArchiveFolders(const char* directory);

// Saves length bytes as a new copy of the given kind in directory, named
// for when: the first sequence number of that second that no copy of any
// kind has, the file created
// exclusively and synced. Returns 0, or the errno of the failure (EEXIST when
// no name is free); path (size bytes) holds the copy's path, or the one the
// failure was on. created tells whether the file was made (a copy that then
// fails to be written is removed again). Async-signal-safe.
int SaveArchiveCopy(const char* directory, std::time_t when, long utcOffset, ArchiveKind kind,
                    const char* bytes, std::size_t length, char* path, std::size_t size,
                    bool& created);

// Saves image as a new copy of the given kind, named for now, as
// SaveArchiveCopy names it, the file created exclusively. On
// success path is the copy's path and the result is ""; otherwise the
// result says what failed and why, and no partial copy is left.
std::string ArchiveImage(const ArchivePlace& place, const ImageState& image, ArchiveKind kind,
                         std::time_t now, const std::string& modelCode,
                         const std::string& modelRevision, std::string& path);

// ArchiveImage of a clone that has just ended, with the program's model code
// and revision: the folder prepared and the copy named for the time now.
std::string ArchiveClone(const ImageState& image, ArchiveKind kind, std::string& path);

// One copy found in the folder.
struct ArchiveEntry {
  std::string Path;
  std::string When;    // "2026-12-23 14:25:01"
  std::string Kind;    // "read", "write", "unsaved"
  std::string Second;  // sortable: "20261223142501"
  int Sequence = 1;    // the number within that second
  timespec Modified{};
};

// The copies in directory, newest first: by the second in their names, then
// by their number, which runs across the kinds (copies of one second named
// when each kind had numbers of its own: by modification time). Names of
// another form, links and folders are not copies and are left out. A missing
// folder holds none; error, when given, is the errno of a folder that cannot
// be read, else 0.
std::vector<ArchiveEntry> ListArchive(const std::string& directory, int* error = nullptr);

// The listing of the archive command, one line per copy: date and time,
// kind, the DSC ID that dscIdOf finds in the copy, and the path last.
std::vector<std::string> ArchiveListing(
    const std::vector<ArchiveEntry>& entries,
    const std::function<std::string(const std::string&)>& dscIdOf);
