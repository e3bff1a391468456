// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_dir.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

// Gives a test its own directory under TMPDIR or /tmp, and file helpers with paths relative to it.
// The constructor notes the current directory before creating the new one; the destructor returns
// there, makes directories writable and then deletes the tree.
TempDir::TempDir() {
  std::vector<char> cwd(PATH_MAX + 1);
  if (getcwd(cwd.data(), cwd.size())) previousDirectory_ = cwd.data();
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/rz5270-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  std::vector<char> real(PATH_MAX + 1);
  // Links are resolved so that Path() matches what getcwd reports inside the directory.
  path_ = realpath(pattern.c_str(), real.data()) ? real.data() : pattern;
}

TempDir::~TempDir() {
  if (!previousDirectory_.empty()) [[maybe_unused]]
    int ignored = chdir(previousDirectory_.c_str());
  // Directories a test made read-only must be writable to be emptied.
  nftw(
      path_.c_str(),
      [](const char* p, const struct stat* s, int type, FTW*) {
        if (type == FTW_D || type == FTW_DNR) chmod(p, (s->st_mode & 07777) | 0700);
        return 0;
      },
      16, FTW_PHYS);
  // FTW_DEPTH visits contents before their directory, since remove takes only empty ones; FTW_PHYS
  // keeps links from being followed out of the tree.
  nftw(
      path_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

std::string TempDir::operator/(const std::string& relative) const {
  return path_ + "/" + relative;
}

void TempDir::WriteFile(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(*this / relative, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + relative);
}

void TempDir::MakeDirectory(const std::string& relative) const {
  if (mkdir((*this / relative).c_str(), 0777) != 0)
    throw std::runtime_error("cannot make " + relative);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FileExists(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself, so a dangling link counts as existing.
  return lstat(path.c_str(), &info) == 0;
}
