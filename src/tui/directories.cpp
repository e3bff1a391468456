// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "core/errors.h"
#include "core/paths.h"
#include "tui/program_state.h"
#include "tui/screen.h"

int GetCurrentDirectory(std::string& directory) {
  ClearLastError();
  std::vector<char> buffer(PATH_MAX + 1);
  if (getcwd(buffer.data(), buffer.size()))
    directory = buffer.data();
  else  // a directory removed while the program stands in it is a missing path
    SetLastError(errno == ENOENT ? ErrorNumber::PathNotFound : ErrorFromErrno(errno));
  return GetLastError();
}

int ChangeDirectory(std::string& directory) {
  ClearLastError();
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (chdir(ResolvePath(directory).c_str()) != 0) {
    // A directory that is not there is a missing path, never a missing file.
    SetLastError(errno == ENOENT ? ErrorNumber::PathNotFound : ErrorFromErrno(errno));
  }
  return GetLastError();
}

void Quit() {
  std::string directory = Program.StartDirectory;
  ChangeDirectory(directory);
  ClearScreen();
  UpdateTerminal();
  EndProgram(0);
}
