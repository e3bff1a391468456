// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errors.h"

#include <sys/stat.h>

#include <cerrno>

// Keeps the number of the last failure in one global and turns system error codes into the
// program's own numbers. Trap joins the two halves: after a failed call it maps errno through
// ErrorFromErrno and stores the result with SetLastError. A later success does not erase an
// earlier failure, so a caller that judges a run of steps by LastError has to clear it first.
ErrorState Errors;

void ResetErrorState() {
  Errors = ErrorState{};
}

void ClearLastError() {
  Errors.LastError = 0;
}
int GetLastError() {
  return Errors.LastError;
}
void SetLastError(int value) {
  Errors.LastError = value;
}

namespace {
// True when the directory that would hold path exists (or path has none).
bool ParentDirectoryExists(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  // A slash at index 0 means the parent is the root; substr(0, 0) would give an empty name.
  std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

int ErrorFromErrno(int err, const std::string& path) {
  using namespace ErrorNumber;
  switch (err) {
    case ENOENT:
      return path.empty() || ParentDirectoryExists(path) ? FileNotFound : PathNotFound;
    case ENOTDIR:
      return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      return PermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return DiskFull;
    case EIO:
      return DeviceIOError;
    case ETIMEDOUT:
      return DeviceTimeout;
    case EBADF:
      return BadFileNumber;
    case EEXIST:
      return FileAlreadyExists;
    case EISDIR:
      return PathFileAccessError;
    case ENAMETOOLONG:
    case EINVAL:
      return BadFileName;
    case EMFILE:
    case ENFILE:
      return TooManyFiles;
    case ENXIO:
    case ENODEV:
      return DeviceUnavailable;
    default:
      return DeviceIOError;
  }
}

bool Trap(long result, const std::string& path) {
  if (result >= 0) return true;
  // errno is passed by value, so the stat ErrorFromErrno may make cannot disturb it.
  SetLastError(ErrorFromErrno(errno, path));
  return false;
}
