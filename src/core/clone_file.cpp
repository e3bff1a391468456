// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clone_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/text.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "platform/signal_path.h"
#include "platform/write_all.h"

namespace {
std::string NamedPath(const std::string& name, FileNaming naming) {
  return naming == FileNaming::Exact ? name : ResolvePath(name);
}
}  // namespace

int OpenFileMode(const std::string& name, const std::string& mode, int& fd, FileNaming naming) {
  fd = -1;
  const char letter = mode.empty() ? ' ' : static_cast<char>(std::toupper(mode[0]));
  const std::string path = NamedPath(name, naming);
  int flags = O_CLOEXEC | O_NOCTTY;
  switch (letter) {
    case 'I':
      flags |= O_RDONLY;
      break;
    case 'O':
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case 'R':
      flags |= O_RDWR;
      break;
    default:
      return GetLastError();
  }
  // Opened without waiting, so a pipe with nobody at its other end cannot
  // hang the program here; text files are then read and written blocking.
  fd = open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (!Trap(fd, path)) return GetLastError();
  if (letter != 'R') fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat info {};
  if (letter == 'I' && fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
    // Lines are read from plain files only: a directory has none, and a
    // pipe or device could keep the reader waiting for ever.
    close(fd);
    fd = -1;
    SetLastError(ErrorNumber::PathFileAccessError);
  }
  return GetLastError();
}

void CloseFile(int fd) {
  if (fd >= 0) Trap(close(fd));
}

namespace {
// No valid line holds more: 4 address and 2 length digits, 2 digits for
// each of at most 255 bytes, and room to spare. Blanks around the text do
// not count, so they may run to any length.
constexpr size_t LongestLine = 1024;

// Cuts a clone file into lines: CR ends a line and a LF right after it
// belongs to that line end; any other LF is text, and so is a CR right
// after such a LF. NULs are dropped, Ctrl-Z ends the file. Leading blanks
// are dropped and trailing ones counted, never stored, so memory stays
// bounded whatever the file holds.
class LineReader {
 public:
  enum Result { Line, End, TooLong, Failed };

  explicit LineReader(int fd) : fd_(fd) {}

  Result Next(std::string& line) {
    line.clear();
    bool any = false, afterLooseLF = false;
    size_t blanks = 0;  // blanks after the text so far, not yet stored
    for (;;) {
      int c = Get();
      if (c == Error) return Failed;
      if (c == EndOfFile || c == 0x1A) {
        atEnd_ = true;
        return any ? Line : End;
      }
      any = true;
      if (c == '\r' && !afterLooseLF) {
        int next = Get();
        if (next == Error) return Failed;
        if (next != '\n') pushedBack_ = next;
        return Line;
      }
      if (c == 0) continue;
      afterLooseLF = c == '\n';
      if (c == ' ') {
        if (!line.empty()) ++blanks;
        continue;
      }
      if (line.size() + blanks >= LongestLine) return TooLong;
      line.append(blanks, ' ');
      blanks = 0;
      line += static_cast<char>(c);
    }
  }

 private:
  static constexpr int EndOfFile = -1, Error = -2, Nothing = -3;

  int Get() {
    if (pushedBack_ != Nothing) {
      int c = pushedBack_;
      pushedBack_ = Nothing;
      return c;
    }
    if (atEnd_) return EndOfFile;
    if (position_ == filled_) {
      ssize_t n;
      do n = read(fd_, buffer_, sizeof buffer_);
      while (n < 0 && errno == EINTR);
      if (!Trap(n)) return Error;
      if (n == 0) {
        atEnd_ = true;
        return EndOfFile;
      }
      position_ = 0;
      filled_ = static_cast<size_t>(n);
    }
    return static_cast<unsigned char>(buffer_[position_++]);
  }

  int fd_;
  unsigned char buffer_[4096];
  size_t position_ = 0, filled_ = 0;
  bool atEnd_ = false;
  int pushedBack_ = Nothing;
};

// The value of a run of hexadecimal digits; -1 when a character is not one.
int HexValue(const std::string& digits) {
  int value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Writes the data line for BlockTable entry k (1-based) into the image;
// false when the line does not fit that entry.
bool TakeDataLine(ImageState& image, const std::string& line, size_t k) {
  if (k > image.BlockTable.size() || line.size() < 6) return false;
  const MemoryBlock& block = image.BlockTable[k - 1];
  const std::string data = line.substr(6);
  if (HexValue(line.substr(0, 4)) != block.Address || HexValue(line.substr(4, 2)) != block.Length ||
      data.size() != 2 * static_cast<size_t>(block.Length))
    return false;
  WriteImage(image, block.Address, HexToBytes(data));
  return true;
}

void ReadCloneLines(ImageState& image, int fd, const std::string& header, CloneFileReport& report) {
  LineReader reader(fd);
  size_t k = 0;  // the BlockTable entry expected next; 0 = header not yet seen
  std::string line;
  while (GetLastError() == 0) {
    LineReader::Result result = reader.Next(line);
    if (result == LineReader::End || result == LineReader::Failed) return;
    line = TrimBlanks(line);
    bool valid =
        result == LineReader::Line && (k == 0 ? line == header : TakeDataLine(image, line, k));
    if (!valid) {
      SetLastError(ErrorNumber::IllegalFormatFile);
      report.FaultyLine = static_cast<int>(k) + 1;
      return;
    }
    if (k > 0) ++report.BlocksRead;
    ++k;
  }
}

std::string Hex(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}
}  // namespace

std::string CloneFileText(const ImageState& image, const std::string& modelCode,
                          const std::string& modelRevision) {
  std::string text = modelCode + modelRevision + "\r\n";
  for (const MemoryBlock& block : image.BlockTable)
    text += Hex(block.Address, 4) + Hex(block.Length, 2) +
            BytesToHex(image.RadioImage.substr(static_cast<size_t>(block.Address - image.ImageBase),
                                               static_cast<size_t>(block.Length))) +
            "\r\n";
  return text;
}

namespace {
// Writes all of text; a failure goes into LastError. Nothing is written
// once an error has been trapped.
bool WriteText(int fd, const std::string& text) {
  if (GetLastError() != 0) return false;
  const int error = WriteAll(fd, text);
  if (error) SetLastError(ErrorFromErrno(error));
  return error == 0;
}

void WriteDirectly(const std::string& path, const std::string& text) {
  int fd;
  if (OpenFileMode(path, "O", fd, FileNaming::Exact) != 0) return;
  WriteText(fd, text);
  CloseFile(fd);
}

// Closes fd: trapped while no error is, quietly after one.
void CloseAfter(int fd) {
  if (GetLastError() == 0)
    CloseFile(fd);
  else
    close(fd);
}

// How a safe replace ended: done, failed with the error in LastError, or
// not possible here (the directory or the file's owner forbids it), which
// leaves the target as it was for a rewrite in place.
enum class Replace { Done, Failed, NotHere };

// The directory or the owner refuses: an unwritable directory, a sticky
// one, an owner or group that cannot be kept.
bool Refused(int err) {
  return err == EACCES || err == EPERM;
}

// A temporary file without a name in directory; -1 with errno set when
// there is none (EOPNOTSUPP and the like where the file system has no
// unnamed files).
int OpenUnnamed(const std::string& directory) {
  return open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

bool NoUnnamedFiles(int err) {
  return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// Gives the complete unnamed file fd the name path, through /proc, which
// an ordinary user may use. -1 with errno set when it fails.
int NameUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
}

// Temporary files are named TemporaryPrefix and 12 lower-case hexadecimal
// digits.
constexpr char TemporaryPrefix[] = ".rz5270-";
constexpr size_t TemporaryDigits = 12;

std::string TemporaryName(const std::string& directory) {
  unsigned char bytes[TemporaryDigits / 2];
  if (getrandom(bytes, sizeof bytes, 0) != sizeof bytes)
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(std::rand());
  char text[TemporaryDigits + 1];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5]);
  return directory + TemporaryPrefix + text;
}

bool IsTemporaryName(const std::string& name) {
  const size_t prefix = sizeof TemporaryPrefix - 1;
  return name.size() == prefix + TemporaryDigits && name.compare(0, prefix, TemporaryPrefix) == 0 &&
         name.find_first_not_of("0123456789abcdef", prefix) == std::string::npos;
}

// A kill in the instant before a rename leaves a complete temporary file
// behind. A save into directory first removes those of this user older
// than a minute, which no save still writes; nothing else is touched.
void RemoveStrayTemporaries(const std::string& directory) {
  DIR* folder = opendir(directory.empty() ? "." : directory.c_str());
  if (!folder) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(folder)) {
    struct stat info {};
    if (IsTemporaryName(entry->d_name) &&
        fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_uid == geteuid() && now - info.st_mtime > 60)
      unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

// Makes a file under a fresh hidden name in directory with create (which
// fails with EEXIST when the name is taken). The name is published for the
// signal path before the call: a signal that comes while the system makes
// the file is handled as the call returns, and must find the name there.
// False with errno set when no name could be made.
template <class Create>
bool CreateTemporary(const std::string& directory, std::string& name, Create create) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(directory);
    PublishTemporaryFile(name.c_str());
    if (create(name)) return true;
    const int err = errno;
    PublishTemporaryFile(nullptr);
    errno = err;
    if (err != EEXIST) break;
  }
  name.clear();
  return false;
}

// Removes a named temporary file and then its publication, so that a
// signal in between finds only a name already gone.
void RemoveTemporary(const std::string& name) {
  if (name.empty()) return;
  unlink(name.c_str());
  PublishTemporaryFile(nullptr);
}

// Puts the complete temporary file at target: over the file there, or, to
// keep one, only where none is, refused by the system itself at this very
// step. Where the file system has no such rename a hard link, which never
// replaces a file either, gives the file its name. -1 with errno set when
// it fails.
int MoveIntoPlace(const std::string& temporary, const std::string& target, ExistingFile existing) {
  if (existing == ExistingFile::Replace) return rename(temporary.c_str(), target.c_str());
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(temporary.c_str(), target.c_str()) != 0) return -1;
  unlink(temporary.c_str());
  return 0;
}

// Writes text to a temporary file beside target and moves it into place
// (see MoveIntoPlace) once it is complete and on disk; the mode, owner and
// group of an existing target (its status in existing, else null) carry
// over. The new contents go into an unnamed file where the file system has
// them, named only once complete: a file to be kept is linked in as the
// target at once, a replacement gets a temporary name for the instant
// before the rename. Elsewhere they go into a named one. A named temporary
// file is published for the signal path while it exists; the strays of
// earlier saves killed outright are removed first.
Replace ReplaceSafely(const std::string& target, const std::string& text,
                      const struct stat* existing, ExistingFile atTarget,
                      bool unnamedAllowed = true) {
  const std::string directory = target.substr(0, target.find_last_of('/') + 1);
  if (unnamedAllowed) RemoveStrayTemporaries(directory);
  std::string temporary;
  int fd = unnamedAllowed ? OpenUnnamed(directory) : -1;
  const bool unnamed = fd >= 0;
  if (!unnamed && (!unnamedAllowed || NoUnnamedFiles(errno)))
    CreateTemporary(directory, temporary, [&](const std::string& name) {
      fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      return fd >= 0;
    });
  if (fd < 0) {
    if (existing && Refused(errno)) return Replace::NotHere;
    Trap(-1, target);
    return Replace::Failed;
  }
  if (existing && fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    close(fd);
    RemoveTemporary(temporary);
    return Replace::NotHere;
  }
  mode_t mask = umask(0);
  umask(mask);
  // After fchown, which clears the set-id bits.
  Trap(fchmod(fd, existing ? existing->st_mode & 07777 : 0666 & ~mask));
  if (GetLastError() == 0 && WriteText(fd, text)) Trap(fsync(fd));
  // The unnamed file gets a name only now that it is complete: the
  // target's itself where a file there is to be kept (the link refuses
  // one), else a temporary one for the rename, which a kill in between
  // leaves behind.
  bool placed = false;
  if (GetLastError() == 0 && unnamed && atTarget == ExistingFile::Keep) {
    placed = NameUnnamed(fd, target) == 0;
    if (!placed && errno == EEXIST) Trap(-1, target);
  }
  if (GetLastError() == 0 && unnamed && !placed &&
      !CreateTemporary(directory, temporary,
                       [&](const std::string& name) { return NameUnnamed(fd, name) == 0; })) {
    close(fd);  // no way to name it: write a named file instead
    return ReplaceSafely(target, text, existing, atTarget, false);
  }
  CloseAfter(fd);
  if (GetLastError() == 0 && !placed && MoveIntoPlace(temporary, target, atTarget) != 0) {
    if (existing && Refused(errno)) {
      RemoveTemporary(temporary);
      return Replace::NotHere;
    }
    Trap(-1, target);
  }
  if (GetLastError() != 0) {
    RemoveTemporary(temporary);
    return Replace::Failed;
  }
  PublishTemporaryFile(nullptr);
  // Make the rename itself durable; the file is complete either way.
  int dir = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return Replace::Done;
}

// Reserves length bytes for fd without changing its length, so that a
// full disk stops a rewrite before the old contents are touched and a kill
// never leaves the old text padded. A file system that cannot reserve
// space this way is written without a reservation. 0 or the errno.
int ReserveSpace(int fd, size_t length) {
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// The reservation does not meet the file-size limit, which a write would
// meet part-way: a text beyond it is refused before a byte is written.
int FileSizeLimitError(size_t length) {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return length > limit.rlim_cur ? EFBIG : 0;
}

// Rewrites target where it is, as careful editors do where a replace is
// not possible: the space is reserved first, then the new contents go over
// the old, the file is cut to their length and flushed. The file keeps its
// mode, owner, group and hard links. This cannot be atomic: a kill between
// the write and the cut leaves the new text followed by the rest of the old.
void RewriteInPlace(const std::string& target, const std::string& text) {
  int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno == EACCES) fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (!Trap(fd, target)) return;
  int refused = FileSizeLimitError(text.size());
  if (refused == 0) refused = ReserveSpace(fd, text.size());
  if (refused != 0)
    SetLastError(ErrorFromErrno(refused));
  else if (WriteText(fd, text) && Trap(ftruncate(fd, static_cast<off_t>(text.size()))))
    Trap(fsync(fd));
  CloseAfter(fd);
}

// The path a link leads to when the file at its end is not there yet (a
// relative link read from the link's directory); path itself otherwise.
std::string LinkedPath(std::string path) {
  struct stat info {};
  for (int hops = 0; hops < 40 && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
       ++hops) {
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), PATH_MAX);
    if (length <= 0) break;
    const std::string text(target.data(), static_cast<size_t>(length));
    path = text[0] == '/' ? text : path.substr(0, path.find_last_of('/') + 1) + text;
  }
  return path;
}
}  // namespace

int LoadCloneFile(ImageState& image, const std::string& fileName, const std::string& modelCode,
                  const std::string& modelRevision, FileNaming naming, CloneFileReport* report,
                  const FileBegun& begun) {
  ClearLastError();
  CloneFileReport found;
  int fd;
  if (OpenFileMode(fileName, "I", fd, naming) != 0) return GetLastError();
  if (begun) begun();
  const std::string before = image.RadioImage;
  Trapped([&] { ReadCloneLines(image, fd, modelCode + modelRevision, found); });
  CloseFile(fd);
  // A load that fails part-way leaves no mix of old and new blocks.
  if (GetLastError() != 0) image.RadioImage = before;
  if (report) *report = found;
  return GetLastError();
}

int LoadWholeCloneFile(ImageState& image, const std::string& fileName, const std::string& modelCode,
                       const std::string& modelRevision, CloneFileReport& report,
                       int& missingBlock) {
  missingBlock = 0;
  const std::string before = image.RadioImage;
  report = {};
  if (LoadCloneFile(image, fileName, modelCode, modelRevision, FileNaming::Exact, &report) != 0)
    return GetLastError();
  if (report.BlocksRead < static_cast<int>(image.BlockTable.size())) {
    image.RadioImage = before;
    missingBlock = report.BlocksRead + 1;
    SetLastError(ErrorNumber::IllegalFormatFile);
  }
  return GetLastError();
}

int SaveCloneFile(const ImageState& image, const std::string& fileName,
                  const std::string& modelCode, const std::string& modelRevision, FileNaming naming,
                  ExistingFile existing, const FileBegun& begun) {
  ClearLastError();
  if (begun) begun();
  std::string text;
  Trapped([&] { text = CloneFileText(image, modelCode, modelRevision); });
  return GetLastError() ? GetLastError() : SaveFileText(fileName, text, naming, existing);
}

int SaveFileText(const std::string& fileName, const std::string& text, FileNaming naming,
                 ExistingFile existing) {
  ClearLastError();
  Trapped([&] {
    std::string path = NamedPath(fileName, naming);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
      if (errno == ELOOP)  // a loop of links leads to no file to write
        SetLastError(ErrorNumber::PathFileAccessError);
      else if (errno != ENOENT)
        Trap(-1, path);
      else
        ReplaceSafely(LinkedPath(path), text, nullptr, existing);  // the link stays a link
    } else if (existing == ExistingFile::Keep) {
      SetLastError(ErrorNumber::FileAlreadyExists);
    } else if (S_ISDIR(info.st_mode)) {
      SetLastError(ErrorNumber::PathFileAccessError);
    } else if (!S_ISREG(info.st_mode)) {
      WriteDirectly(path, text);  // a device or pipe cannot be replaced
    } else {
      // Replace the file a link points at, not the link. A file the user
      // may not write stays as it is, though its directory would let the
      // rename replace it. A file with other hard links is rewritten in
      // place, so that every name of it sees the new contents.
      std::vector<char> real(PATH_MAX + 1);
      if (realpath(path.c_str(), real.data())) path = real.data();
      if (Trap(access(path.c_str(), W_OK), path) &&
          (info.st_nlink > 1 ||
           ReplaceSafely(path, text, &info, ExistingFile::Replace) == Replace::NotHere))
        RewriteInPlace(path, text);
    }
  });
  return GetLastError();
}

namespace {
// The bytes of buffer that keep every line within longestLine (0: all),
// line being the length of the line they continue; fewer than size when a
// line grows longer.
size_t WithinLongestLine(const char* buffer, size_t size, size_t longestLine, size_t& line) {
  if (longestLine == 0) return size;
  for (size_t i = 0; i < size; ++i) {
    line = buffer[i] == '\n' ? 0 : line + 1;
    if (line > longestLine) return i;
  }
  return size;
}
}  // namespace

int ReadFileText(const std::string& fileName, std::string& text, FileNaming naming,
                 size_t longestLine) {
  ClearLastError();
  text.clear();
  int fd;
  if (OpenFileMode(fileName, "I", fd, naming) != 0) return GetLastError();
  Trapped([&] {
    char buffer[4096];
    size_t line = 0;
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (!Trap(n) || n == 0) break;
      const size_t kept = WithinLongestLine(buffer, static_cast<size_t>(n), longestLine, line);
      text.append(buffer, kept);
      if (kept < static_cast<size_t>(n)) {
        SetLastError(ErrorNumber::IllegalFormatFile);
        break;
      }
    }
  });
  CloseFile(fd);
  return GetLastError();
}
