/*
 * Turns the results of POSIX directory calls into the program's error numbers, kept in the shared
 * LastError, and builds paths relative to the executable. Quit reuses the drive and directory
 * steps to restore the starting place before the program ends.
 */
#include "L_RPF3/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "L_RPF3/errors.h"
#include "L_RPF3/paths.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/screen.h"

std::string CurrentDrive() {
  return "";
}

int GetCurrentDirectory(std::string& directory) {
  ClearLastError();
  std::vector<char> buffer(PATH_MAX + 1);
  if (getcwd(buffer.data(), buffer.size()))
    directory = buffer.data();
  else  // a directory removed while the program stands in it is a missing path
    SetLastError(errno == ENOENT ? ErrorNumber::PathNotFound : ErrorFromErrno(errno));
  return GetLastError();
}

int SelectDrive(const std::string& drive) {
  ClearLastError();
  if (!drive.empty()) SetLastError(ErrorNumber::DeviceUnavailable);
  return GetLastError();
}

int ChangeDirectory(std::string& directory) {
  ClearLastError();
  // The size test keeps the root "/" from becoming empty; only one slash goes, so "/a//" becomes
  // "/a/".
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (chdir(ResolvePath(directory).c_str()) != 0) {
    // A directory that is not there is a missing path, never a missing file.
    SetLastError(errno == ENOENT ? ErrorNumber::PathNotFound : ErrorFromErrno(errno));
  }
  return GetLastError();
}

void Quit() {
  // A copy, because ChangeDirectory may shorten the string it is given.
  std::string directory = Program.StartDirectory;
  SelectDrive(CurrentDrive());
  ChangeDirectory(directory);
  ClearScreen();
  UpdateTerminal();
  EndProgram(0);
}

std::string ProgramFileDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  // readlink adds no terminating zero, so the path is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "./";
  std::string path(buffer.data(), static_cast<size_t>(length));
  // Keeps the slash: "/opt/bin/prog" gives "/opt/bin/".
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string RegionFilePath(const std::string& programDirectory, const std::string& fileName) {
  // Plain joining, so programDirectory must already end in "/".
  std::string nextToProgram = programDirectory + fileName;
  std::string shared = programDirectory + "../share/rz5270/" + fileName;
  struct stat info {};
  if (stat(ResolvePath(nextToProgram).c_str(), &info) != 0 &&
      stat(ResolvePath(shared).c_str(), &info) == 0)
    return shared;
  return nextToProgram;
}
