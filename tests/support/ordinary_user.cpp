// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// True when no user but the superuser can change what path names: it and
// every folder above it belong to the superuser and are closed to other
// writers, or are sticky (as /tmp is), where nobody may rename or remove
// another user's entries.
bool OnlyTheSuperuserCanChange(fs::path path) {
  for (;; path = path.parent_path()) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != 0) return false;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) return false;
    if (path == path.root_path()) return true;
  }
}

// Why the user nobody must not or cannot start the copy; "" when it may.
std::string ReasonAgainst(const std::string& copy) {
  const std::string folder = fs::path(copy).parent_path();
  if (!OnlyTheSuperuserCanChange(folder))
    return "another user could change " + folder +
           ": set TMPDIR to a folder only the superuser can write";
  if (AsOrdinaryUser([&] { return access(copy.c_str(), X_OK) == 0 ? 0 : 1; }) != 0)
    return "the user nobody cannot run " + copy +
           ": set TMPDIR to a folder that user can enter, where programs may run";
  return "";
}

}  // namespace

bool RunningAsSuperuser() {
  return geteuid() == 0;
}

bool GiveToOrdinaryUser(const std::string& path) {
  return !RunningAsSuperuser() || lchown(path.c_str(), Nobody, Nobody) == 0;
}

int AsOrdinaryUser(const std::function<int()>& step) {
  if (!RunningAsSuperuser()) return step();
  const pid_t child = fork();
  if (child == 0) {
    // The user id goes last: once it is given up, the child could no longer change its groups.
    if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(255);
    _exit(step());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

ProgramForOrdinaryUser::ProgramForOrdinaryUser(const std::string& program) {
  if (!RunningAsSuperuser()) {
    path_ = program;
    return;
  }
  folder_ = std::make_unique<TempDir>();
  const std::string copy = *folder_ / fs::path(program).filename();
  problem_ = CopyInto(program);
  if (problem_.empty()) problem_ = ReasonAgainst(copy);
  if (problem_.empty())
    path_ = copy;
  else
    folder_.reset();
}

std::string ProgramForOrdinaryUser::CopyInto(const std::string& program) {
  // The region files are read from beside the program.
  std::vector<fs::path> files{program};
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(program).parent_path()))
    if (entry.is_regular_file() && entry.path().extension() == ".INI")
      files.push_back(entry.path());
  std::error_code error;
  for (const fs::path& file : files) {
    const std::string copy = *folder_ / file.filename();
    if (!fs::copy_file(file, copy, error))
      return "cannot copy " + file.string() + ": " + error.message();
    if (chmod(copy.c_str(), file == files.front() ? 0755 : 0644) != 0)
      return "cannot open " + copy + " to all users";
  }
  // Opened only now, with everything in place.
  if (chmod(folder_->Path().c_str(), 0755) != 0) return "cannot open " + folder_->Path();
  return "";
}
