#include "L_RPF3/clone_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "L_RPF3/errors.h"
#include "L_RPF3/paths.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/status_line.h"

namespace {
// OpenFileMode for a path already resolved.
int OpenPath(const std::string& path, char letter, int& fd) {
  fd = -1;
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
  if (letter == 'I' && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    // A directory is not a file to read lines from.
    close(fd);
    fd = -1;
    SetLastError(ErrorNumber::PathFileAccessError);
  }
  return GetLastError();
}
}  // namespace

int OpenFileMode(const std::string& name, const std::string& mode, int& fd) {
  const char letter = mode.empty() ? ' ' : static_cast<char>(std::toupper(mode[0]));
  return OpenPath(ResolvePath(SlashPath(name)), letter, fd);
}

void CloseFile(int fd) {
  if (fd >= 0) Trap(close(fd));
}

namespace {
// No valid line is longer: 4 address and 2 length digits, 2 digits for
// each of at most 255 bytes, and room for blanks around them.
constexpr size_t LongestLine = 1024;

// Cuts a clone file into lines: CR ends a line and a LF right after it
// belongs to that line end; any other LF is text, and so is a CR right
// after such a LF. NULs are dropped, Ctrl-Z ends the file.
class LineReader {
 public:
  enum Result { Line, End, TooLong, Failed };

  explicit LineReader(int fd) : fd_(fd) {}

  Result Next(std::string& line) {
    line.clear();
    bool any = false, afterLooseLF = false;
    size_t taken = 0;  // bytes of the line so far, dropped NULs included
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
      // Counting the NULs too ends an endless run of them (a device).
      if (taken++ == LongestLine) return TooLong;
      if (c == 0) continue;
      afterLooseLF = c == '\n';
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
    if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 16 +
            (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
  }
  return value;
}

// Writes the data line for BlockTable entry k (1-based) into the image;
// false when the line does not fit that entry.
bool TakeDataLine(const std::string& line, size_t k) {
  if (k > Image.BlockTable.size() || line.size() < 6) return false;
  const MemoryBlock& block = Image.BlockTable[k - 1];
  const std::string data = line.substr(6);
  if (HexValue(line.substr(0, 4)) != block.Address || HexValue(line.substr(4, 2)) != block.Length ||
      data.size() != 2 * static_cast<size_t>(block.Length))
    return false;
  WriteImage(block.Address, HexToBytes(data));
  return true;
}

void ReadCloneLines(int fd, const std::string& header, CloneFileReport& report) {
  LineReader reader(fd);
  size_t k = 0;  // the BlockTable entry expected next; 0 = header not yet seen
  std::string line;
  while (GetLastError() == 0) {
    LineReader::Result result = reader.Next(line);
    if (result == LineReader::End || result == LineReader::Failed) return;
    line = TrimBlanks(line);
    bool valid = result == LineReader::Line && (k == 0 ? line == header : TakeDataLine(line, k));
    if (!valid) {
      SetLastError(ErrorNumber::IllegalFormatFile);
      report.BadLine = k + 1;
    } else if (k > 0) {
      report.Blocks = k;
    }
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
// Writes all of text, as long as no error has been trapped.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size() && GetLastError() == 0) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (Trap(n)) done += static_cast<size_t>(n);
  }
  return GetLastError() == 0;
}

void WriteDirectly(const std::string& path, const std::string& text) {
  int fd;
  if (OpenFileMode(path, "O", fd) != 0) return;
  WriteAll(fd, text);
  CloseFile(fd);
}

// Puts the complete temporary file in target's place: over it, or, unless
// replace, only where no file of that name is (a file system without the
// no-replace rename still makes a hard link only where none is).
int MoveInPlace(const std::string& temporary, const std::string& target, bool replace) {
  if (replace) return rename(temporary.c_str(), target.c_str());
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(temporary.c_str(), target.c_str()) != 0) return -1;
  unlink(temporary.c_str());
  return 0;
}

// Writes text to a temporary file beside target and moves it into place
// once it is complete and on disk. existing is the target's status when it
// exists (its permissions carry over), else null.
void WriteReplacing(const std::string& target, const std::string& text, const struct stat* existing,
                    bool replace = true) {
  const std::string directory = target.substr(0, target.find_last_of('/') + 1);
  std::string temporary = directory + ".rz5270-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (!Trap(fd, temporary)) return;
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, existing ? existing->st_mode & 07777 : 0666 & ~mask);
  if (WriteAll(fd, text)) Trap(fsync(fd));
  if (GetLastError() == 0) {
    CloseFile(fd);
  } else {
    close(fd);
  }
  if (GetLastError() == 0) Trap(MoveInPlace(temporary, target, replace), target);
  if (GetLastError() != 0) {
    unlink(temporary.c_str());
    return;
  }
  // Make the rename itself durable; the file is complete either way.
  int dir = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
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

namespace {
// Loads the clone file at path, taken as it is.
int LoadAt(const std::string& path, const std::string& modelCode, const std::string& modelRevision,
           CloneFileReport* report) {
  ClearLastError();
  CloneFileReport found;
  if (report) *report = found;
  int fd;
  if (OpenPath(path, 'I', fd) != 0) return GetLastError();
  ShowStatus("Loading ...");
  const std::string before = Image.RadioImage;
  Trapped([&] { ReadCloneLines(fd, modelCode + modelRevision, found); });
  if (report) *report = found;
  CloseFile(fd);
  // A load that fails part-way leaves no mix of old and new blocks.
  if (GetLastError() != 0) Image.RadioImage = before;
  return GetLastError();
}
}  // namespace

int LoadCloneFile(const std::string& fileName, const std::string& modelCode,
                  const std::string& modelRevision, CloneFileReport* report) {
  return LoadAt(ResolvePath(SlashPath(fileName)), modelCode, modelRevision, report);
}

int LoadCloneFileExactly(const std::string& path, const std::string& modelCode,
                         const std::string& modelRevision, CloneFileReport* report) {
  return LoadAt(path, modelCode, modelRevision, report);
}

namespace {
// Saves text at path, which is taken as it is.
void SaveAt(std::string path, const std::string& text, bool replace) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    WriteReplacing(LinkedPath(path), text, nullptr, replace);  // the link stays a link
  } else if (!replace) {
    SetLastError(ErrorNumber::FileAlreadyExists);
  } else if (S_ISDIR(info.st_mode)) {
    SetLastError(ErrorNumber::PathFileAccessError);
  } else if (!S_ISREG(info.st_mode)) {
    WriteDirectly(path, text);  // a device or pipe cannot be replaced
  } else {
    // Replace the file a link points at, not the link. A file the user
    // may not write stays as it is, though its directory would let the
    // rename replace it.
    std::vector<char> real(PATH_MAX + 1);
    if (realpath(path.c_str(), real.data())) path = real.data();
    if (Trap(access(path.c_str(), W_OK), path)) WriteReplacing(path, text, &info);
  }
}
}  // namespace

int SaveCloneFile(const std::string& fileName, const std::string& modelCode,
                  const std::string& modelRevision) {
  ClearLastError();
  ShowStatus("Saving ...");
  Trapped([&] {
    SaveAt(ResolvePath(SlashPath(fileName)), CloneFileText(Image, modelCode, modelRevision), true);
  });
  return GetLastError();
}

int SaveCloneFileExactly(const std::string& path, const std::string& modelCode,
                         const std::string& modelRevision, bool replace) {
  ClearLastError();
  Trapped([&] { SaveAt(path, CloneFileText(Image, modelCode, modelRevision), replace); });
  return GetLastError();
}
