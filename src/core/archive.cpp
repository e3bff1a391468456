// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/text.h"
#include "core/clone_file.h"
#include "core/paths.h"
#include "core/transceiver_model.h"
#include "platform/write_all.h"

namespace {
// Stores each radio image as a new clone-format file named for its local second, and reads the
// folder back as a list, newest first. ArchiveClone prepares the folder, ArchiveImage makes the
// text, and SaveArchiveCopy tries one sequence number after another until it creates a file that
// is its own. ArchiveName writes the names and ParseName reads them, so a change to the form must
// be made in both. The code beneath SaveArchiveCopy and MakeArchiveFolders keeps to stack buffers
// and returns errno values, because a signal handler may run it; messages and std::string belong
// to the layer above.
constexpr const char* ArchiveVariable = "RZ5270_ARCHIVE";
constexpr const char* ArchiveOff = "off";
constexpr const char* ArchiveSubfolder = "/rz5270/archive";
constexpr const char* ArchiveExtension = ".RPF";
constexpr mode_t FolderMode = 0700;
// More copies in one second than anybody makes; ends the search for a name.
constexpr int MostCopiesPerSecond = 9999;

struct KindRow {
  ArchiveKind Kind;
  const char* Name;
};
// ArchiveKindName, ParseName and NumberTaken all work from this table. A kind without a row would
// get an empty word in its file name, be left out of listings and not be seen when numbers are
// shared out.
constexpr KindRow KindTable[] = {
    {ArchiveKind::Read, "read"}, {ArchiveKind::Write, "write"}, {ArchiveKind::Unsaved, "unsaved"}};

// An unset variable and an empty one look the same to the caller, so FindArchive falls back to its
// defaults for both.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// MakeArchiveFolders, and the folder checked to be one.
int MakeFolders(const std::string& directory) {
  if (const int err = MakeArchiveFolders(directory.c_str()); err != 0) return err;
  struct stat info {};
  // mkdir also answers EEXIST where a plain file has the name, and MakeArchiveFolders accepts that
  // answer. stat follows links, so a link to a folder will do.
  if (stat(directory.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Appends value as exactly digits decimal digits.
char* PutDigits(char* out, long value, int digits) {
  // Filled from the right, padded with zeros and without a NUL: 7 in two digits gives "07". Digits
  // beyond the width are dropped, so the caller checks the range first.
  for (int i = digits - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
  return out + digits;
}

int DigitCount(long value) {
  int digits = 1;
  while (value >= 10) value /= 10, ++digits;
  return digits;
}

// The calendar date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilDate(long days, long& year, int& month, int& day) {
  // Counts from 1 March of year 0 instead, so that a leap day is the last day of its year. Day 0
  // becomes 719468: era 4, day 135080 of it, year 369, day 306, shifted month 10, which is 1
  // January 1970.
  days += 719468;
  // Division truncates towards zero; the offset makes it round down for days before the shifted
  // start, so that dayOfEra is never negative.
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  // Takes out the leap days passed so far before dividing by 365, else the last days of a long era
  // would count as a year too many.
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February end the shifted year but belong to the next calendar year.
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// Reads a copy's name; false for any other name.
bool ParseName(const std::string& name, ArchiveEntry& entry) {
  const size_t extension = std::strlen(ArchiveExtension);
  if (name.size() < 15 + extension ||
      name.compare(name.size() - extension, extension, ArchiveExtension) != 0)
    return false;
  const std::string date = name.substr(0, 8), time = name.substr(9, 6);
  // The dash test also guards the length taken below: in a name of the shortest size accepted so
  // far, character 15 is the dot of the extension, so the name is refused before the subtraction
  // could wrap.
  if (!AllDigits(date) || name[8] != '-' || !AllDigits(time) || name[15] != '-') return false;
  std::string rest = name.substr(16, name.size() - 16 - extension);
  std::string sequence = "1";
  // "2-read" splits into number 2 and "read", while a plain "read" keeps number 1. A further dash
  // stays in rest and matches no kind.
  if (const size_t dash = rest.find('-'); dash != std::string::npos) {
    sequence = rest.substr(0, dash);
    rest = rest.substr(dash + 1);
    // ArchiveName never writes the number 1, so a name that spells it out is not a copy's. Six
    // digits at most keep std::stoi within range.
    if (!AllDigits(sequence) || sequence.size() > 6 || sequence == "1") return false;
  }
  if (std::none_of(std::begin(KindTable), std::end(KindTable),
                   [&](const KindRow& row) { return rest == row.Name; }))
    return false;
  entry.Kind = rest;
  entry.When = date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " +
               time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2);
  // Fixed-width digits from year down to second, so comparing the strings compares the times.
  entry.Second = date + time;
  entry.Sequence = std::stoi(sequence);
  return true;
}

// The path settles what is left, so the order does not depend on how the folder was read. Numbers
// compare as integers: 10 is newer than 9.
bool NewerFirst(const ArchiveEntry& a, const ArchiveEntry& b) {
  if (a.Second != b.Second) return a.Second > b.Second;
  if (a.Sequence != b.Sequence) return a.Sequence > b.Sequence;
  return a.Path > b.Path;
}

bool ModifiedLater(const ArchiveEntry& a, const ArchiveEntry& b) {
  if (a.Modified.tv_sec != b.Modified.tv_sec) return a.Modified.tv_sec > b.Modified.tv_sec;
  return a.Modified.tv_nsec > b.Modified.tv_nsec;
}

// Newest first: by the second in the name, then by the number, which runs
// across kinds. Copies named when each kind had numbers of its own share a
// number within their second; such a second is ordered by modification time.
void SortNewestFirst(std::vector<ArchiveEntry>& entries) {
  std::sort(entries.begin(), entries.end(), NewerFirst);
  for (auto first = entries.begin(); first != entries.end();) {
    // Each round takes one run of entries with the same second, which the sort has put side by
    // side.
    auto end = std::find_if(first, entries.end(), [&](const ArchiveEntry& entry) {
      return entry.Second != first->Second;
    });
    // Equal numbers are neighbours after the sort, so looking at adjacent pairs is enough. With a
    // read and a write both numbered 1, the whole second goes by modification time, and the stable
    // sort keeps the earlier order where those times are equal.
    const bool perKind = std::adjacent_find(first, end, [](const auto& a, const auto& b) {
                           return a.Sequence == b.Sequence;
                         }) != end;
    if (perKind) std::stable_sort(first, end, ModifiedLater);
    first = end;
  }
}

std::string Reason(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

// Writes length bytes to fd and syncs them; 0 or the errno of the failure.
int WriteAndSync(int fd, const char* bytes, std::size_t length) {
  if (const int err = WriteAll(fd, std::string_view(bytes, length)); err != 0) return err;
  return fsync(fd) == 0 ? 0 : errno;
}

// directory + "/" + name into out; false when it does not fit.
bool JoinPath(char* out, std::size_t size, const char* directory, const char* name) {
  const std::size_t first = std::strlen(directory), second = std::strlen(name);
  // The two extra bytes are the slash and the NUL: "/a" and "b" need 5. Nothing is written when
  // they do not fit.
  if (first + 1 + second + 1 > size) return false;
  std::memcpy(out, directory, first);
  out[first] = '/';
  std::memcpy(out + first + 1, name, second + 1);
  return true;
}

// True when a copy of another kind than kind has this number in the same
// second: one sequence runs across the kinds.
bool NumberTaken(const char* directory, std::time_t when, long utcOffset, int sequence,
                 ArchiveKind kind) {
  for (const KindRow& row : KindTable) {
    char name[64], path[PATH_MAX];
    struct stat info {};
    // The caller's own kind is skipped: O_EXCL detects a clash there, and the second check in
    // SaveArchiveCopy would otherwise find the file just made. lstat lets even a dangling link
    // hold its number.
    if (row.Kind != kind && ArchiveName(name, sizeof name, when, utcOffset, sequence, row.Kind) &&
        JoinPath(path, sizeof path, directory, name) && lstat(path, &info) == 0)
      return true;
  }
  return false;
}
}  // namespace

long UtcOffsetAt(std::time_t when) {
  // A time that cannot be converted gives offset 0, so the copy is named by UTC.
  std::tm local{};
  return localtime_r(&when, &local) ? local.tm_gmtoff : 0;
}

const char* ArchiveKindName(ArchiveKind kind) {
  for (const KindRow& row : KindTable)
    if (row.Kind == kind) return row.Name;
  return "";
}

ArchivePlace FindArchive() {
  ArchivePlace place;
  std::string directory = Variable(ArchiveVariable);
  if (directory == ArchiveOff) {
    place.Off = true;
    return place;
  }
  if (directory.empty()) {
    // The base folder rules of XDG: a relative XDG_DATA_HOME is ignored.
    std::string base = Variable("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
      const std::string home = HomeDirectory();
      if (home.empty()) {
        place.Problem = "no home folder to keep the archive in (set RZ5270_ARCHIVE)";
        return place;
      }
      base = home + "/.local/share";
    }
    directory = base + ArchiveSubfolder;
  }
  std::error_code error;
  // Taken as absolute now, so that a later change of directory cannot move it.
  directory = std::filesystem::absolute(directory, error).lexically_normal().string();
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  // Normalizing keeps a slash at the end, so "/a/b/" has been cut to "/a/b"; the root alone keeps
  // its slash.
  place.Directory = directory;
  return place;
}

ArchivePlace PrepareArchive() {
  ArchivePlace place = FindArchive();
  if (place.Off || place.Directory.empty()) return place;
  if (const int err = MakeFolders(place.Directory); err != 0) {
    place.Problem = Reason("cannot make the archive folder " + place.Directory, err);
    // An empty Directory is what makes ArchiveImage report Problem instead of trying to save.
    place.Directory.clear();
  }
  return place;
}

bool ArchiveName(char* out, std::size_t size, std::time_t when, long utcOffset, int sequence,
                 ArchiveKind kind) {
  const long local = static_cast<long>(when) + utcOffset;
  long days = local / 86400, seconds = local % 86400;
  // The remainder of a negative time is negative. One second before 1970 gives day 0 and -1
  // seconds, turned here into day -1 and 86399, which is 23:59:59.
  if (seconds < 0) seconds += 86400, --days;
  long year;
  int month, day;
  CivilDate(days, year, month, day);
  const char* kindName = ArchiveKindName(kind);
  // The 16 are date, dash, time and dash. Number 2 of kind "read" needs 16 + 2 + 4 + 4 + 1 = 27
  // bytes, the NUL included.
  const size_t needed = 16 + (sequence > 1 ? DigitCount(sequence) + 1 : 0) + std::strlen(kindName) +
                        std::strlen(ArchiveExtension) + 1;
  // Everything is checked before the first byte goes out, so a refusal leaves out untouched. A
  // year beyond four digits would lose its leading ones in PutDigits.
  if (year < 0 || year > 9999 || sequence < 1 || size < needed) return false;
  char* p = PutDigits(out, year, 4);
  p = PutDigits(p, month, 2);
  p = PutDigits(p, day, 2);
  *p++ = '-';
  p = PutDigits(p, seconds / 3600, 2);
  p = PutDigits(p, seconds / 60 % 60, 2);
  p = PutDigits(p, seconds % 60, 2);
  *p++ = '-';
  if (sequence > 1) {
    p = PutDigits(p, sequence, DigitCount(sequence));
    *p++ = '-';
  }
  for (const char* s = kindName; *s;) *p++ = *s++;
  for (const char* s = ArchiveExtension; *s;) *p++ = *s++;
  *p = '\0';
  return true;
}

int MakeArchiveFolders(const char* directory) {
  char part[PATH_MAX];
  const std::size_t length = std::strlen(directory);
  if (length >= sizeof part) return ENAMETOOLONG;
  std::memcpy(part, directory, length + 1);
  // Starts at 1 to pass over the leading slash, then cuts the path at each later slash and at its
  // end: "/a/b" makes "/a" and then "/a/b".
  for (std::size_t end = 1; end <= length; ++end) {
    if (end < length && part[end] != '/') continue;
    part[end] = '\0';
    const int made = mkdir(part, FolderMode);
    const int err = errno;
    // Puts back the slash, or the final NUL, so that the next round sees the longer path.
    part[end] = directory[end];
    if (made != 0 && err != EEXIST) return err;
  }
  return 0;
}

int SaveArchiveCopy(const char* directory, std::time_t when, long utcOffset, ArchiveKind kind,
                    const char* bytes, std::size_t length, char* path, std::size_t size,
                    bool& created) {
  created = false;
  if (size > 0) path[0] = '\0';
  char name[64];
  for (int sequence = 1; sequence <= MostCopiesPerSecond; ++sequence) {
    // A time whose year has no four-digit form also ends the search here, and is reported as
    // EEXIST like a second with no number left.
    if (!ArchiveName(name, sizeof name, when, utcOffset, sequence, kind)) break;
    if (!JoinPath(path, size, directory, name)) return ENAMETOOLONG;
    if (NumberTaken(directory, when, utcOffset, sequence, kind)) continue;
    // O_EXCL makes the test and the creation one step, so two programs saving the same kind cannot
    // get the same file. EEXIST just means trying the next number.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    // Another program may have taken the number for another kind meanwhile;
    // of two that did, each sees the other's copy, so neither keeps it.
    if (NumberTaken(directory, when, utcOffset, sequence, kind)) {
      close(fd);
      unlink(path);
      continue;
    }
    // Set once the number is kept, and left true if the write fails, so that ArchiveImage can tell
    // "cannot write" from "cannot create".
    created = true;
    int err = WriteAndSync(fd, bytes, length);
    // close may be the first to report a failed write; an earlier error takes precedence.
    if (close(fd) != 0 && err == 0) err = errno;
    if (err != 0) unlink(path);
    return err;
  }
  return EEXIST;
}

std::string ArchiveImage(const ArchivePlace& place, const ImageState& image, ArchiveKind kind,
                         std::time_t now, const std::string& modelCode,
                         const std::string& modelRevision, std::string& path) {
  path.clear();
  // An archive turned off counts as success. The empty path is how a caller can tell that no copy
  // was made.
  if (place.Off) return "";
  if (place.Directory.empty()) return place.Problem;
  const std::string text = CloneFileText(image, modelCode, modelRevision);
  char copy[PATH_MAX];
  bool created = false;
  const int err = SaveArchiveCopy(place.Directory.c_str(), now, UtcOffsetAt(now), kind, text.data(),
                                  text.size(), copy, sizeof copy, created);
  if (err == 0) {
    path = copy;
    return "";
  }
  // Names the folder, since copy holds at most the last of many names tried.
  if (err == EEXIST && !created) return "no free name for a copy in " + place.Directory;
  return Reason((created ? "cannot write " : "cannot create ") + std::string(copy), err);
}

std::string ArchiveClone(const ImageState& image, ArchiveKind kind, std::string& path) {
  // Taken before the folder is prepared, so that slow folder creation does not shift the time in
  // the name.
  const std::time_t now = std::time(nullptr);
  return ArchiveImage(PrepareArchive(), image, kind, now, ModelCode, ModelRevision, path);
}

std::vector<ArchiveEntry> ListArchive(const std::string& directory, int* error) {
  std::vector<ArchiveEntry> entries;
  int err = 0;
  if (DIR* folder = opendir(directory.c_str())) {
    for (;;) {
      // readdir returns null both at the end and on failure, and only errno tells them apart. It
      // is cleared every round because the fstatat below may have set it.
      errno = 0;
      const dirent* item = readdir(folder);
      if (!item) {
        err = errno;
        break;
      }
      ArchiveEntry entry;
      struct stat info {};
      // A link or a folder of a copy's name is no copy.
      if (!ParseName(item->d_name, entry) ||
          fstatat(dirfd(folder), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(info.st_mode))
        continue;
      entry.Path = directory + "/" + item->d_name;
      entry.Modified = info.st_mtim;
      entries.push_back(entry);
    }
    closedir(folder);
  } else if (errno != ENOENT) {
    // Entries read before an error are still returned, so a caller that needs the full list must
    // look at error.
    err = errno;
  }
  if (error) *error = err;
  SortNewestFirst(entries);
  return entries;
}

std::vector<std::string> ArchiveListing(
    const std::vector<ArchiveEntry>& entries,
    const std::function<std::string(const std::string&)>& dscIdOf) {
  std::vector<std::string> lines;
  for (const ArchiveEntry& entry : entries) {
    std::string kind = entry.Kind, dscId = dscIdOf(entry.Path);
    // Pads to the longest kind, "unsaved", so "read" gets three blanks. The max matters because
    // resize alone would cut a longer text.
    kind.resize(std::max(kind.size(), size_t{7}), ' ');
    dscId.resize(std::max(dscId.size(), size_t{10}), ' ');
    lines.push_back(entry.When + "  " + kind + "  " + dscId + "  " + entry.Path);
  }
  return lines;
}
