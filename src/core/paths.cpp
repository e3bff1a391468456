// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "base/text.h"

// Turns typed or stored names into paths the system can open, asking the file system only where a
// name has to be found. ResolvePath walks a path from left to right, testing components with
// Exists and looking for another spelling with MatchIgnoringCase; RegionFilePath tests its two
// candidates through it. SplitPath leaves the "/" on the directory, so its two results join by
// plain concatenation, while JoinPath puts the "/" in itself.
std::string SlashPath(const std::string& text) {
  std::string path = text;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset and falls through to the password file.
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string ExpandHome(const std::string& text) {
  if (text != "~" && !text.starts_with("~/")) return text;
  std::string home = HomeDirectory();
  if (home.empty()) return text;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home == "/") home.clear();  // "~/x" is then "/x", not "//x"
  // With home "/home/u", "~/a" loses two characters and gives "/home/u/a"; "~" loses one and gives
  // "/home/u/".
  return home + "/" + text.substr(text == "~" ? 1 : 2);
}

void SplitPath(const std::string& path, std::string& directory, std::string& name) {
  std::string text = SlashPath(TrimBlanks(path));
  if (text.empty() || text.back() == '/') text += "*.*";
  // text is trimmed, so only blanks after the last "/" are left to trim.
  auto slash = text.find_last_of('/');
  if (slash == std::string::npos) {
    directory.clear();
    name = text;
  } else {
    directory = text.substr(0, slash + 1);
    name = TrimBlanks(text.substr(slash + 1));
  }
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  return directory == "/" ? directory + name : directory + "/" + name;
}

namespace {
bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as existing and keeps
  // its spelling.
  return lstat(path.c_str(), &info) == 0;
}

// The entry of directory equal to name ignoring case, the first in byte
// order; "" when none is.
std::string MatchIgnoringCase(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return "";
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string candidate = entry->d_name;
    // readdir promises no order, so the smallest match is kept: with "A.rpf" and "a.RPF" present,
    // "A.rpf" wins whichever comes first.
    if (EqualIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(dir);
  return best;
}
}  // namespace

std::string AbsolutePath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<char> real(PATH_MAX + 1);
  // Only the directory goes through realpath, so a file that does not exist yet still gets an
  // absolute path.
  if (!realpath(directory.c_str(), real.data())) return path;
  const std::string base = real.data();
  return base == "/" ? base + name : base + "/" + name;
}

std::string ResolvePath(const std::string& path) {
  std::string resolved;  // the part resolved so far, ending in "/" unless empty
  size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    resolved.push_back('/');
    start = 1;
  }
  bool found = true;  // every component so far exists
  // start may equal the size: "a/" ends with an empty component, which is added as nothing and
  // leaves the trailing "/" in place.
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    std::string component =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Once a component is missing, nothing below it can be looked up, so the rest is copied as
    // written.
    if (found && !component.empty() && component != "." && component != ".." &&
        !Exists(resolved + component)) {
      std::string match = MatchIgnoringCase(resolved, component);
      if (match.empty())
        found = false;
      else
        component = match;
    }
    resolved += component;
    if (slash == std::string::npos) break;
    resolved += '/';
    start = slash + 1;
  }
  return resolved;
}

std::string ProgramFileDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "./";
  std::string path(buffer.data(), static_cast<size_t>(length));
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string RegionFilePath(const std::string& programDirectory, const std::string& fileName) {
  std::string nextToProgram = programDirectory + fileName;
  std::string shared = programDirectory + "../share/rz5270/" + fileName;
  struct stat info {};
  // Both tests ignore case through ResolvePath, but the path returned is the unresolved one, so
  // opening it needs the same resolution.
  if (stat(ResolvePath(nextToProgram).c_str(), &info) != 0 &&
      stat(ResolvePath(shared).c_str(), &info) == 0)
    return shared;
  return nextToProgram;
}
