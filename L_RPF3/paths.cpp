/*
 * Turns typed paths into ones the file system can open. Splitting changes backslashes and trims
 * blanks before it looks for the last "/"; ResolvePath does neither, so it needs a path that
 * already uses "/". Only the resolving step looks at the disk, and it reports no failure: a part
 * it cannot match stays as written. Nothing is kept between calls.
 */
#include "L_RPF3/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

std::string SlashPath(const std::string& text) {
  std::string path = text;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string TrimBlanks(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// With nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string TrimTrailingBlanks(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void SplitPath(const std::string& path, std::string& drive, std::string& directory,
               std::string& name) {
  std::string text = SlashPath(TrimBlanks(path));
  // Added before the split, so the name never comes out empty.
  if (text.empty() || text.back() == '/') text += "*.*";
  drive.clear();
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

std::string JoinPath(const std::string&, const std::string& directory, const std::string& name) {
  return directory == "/" ? directory + name : directory + "/" + name;
}

std::string RemoveBlanks(const std::string& text) {
  std::string result = text;
  std::erase(result, ' ');
  return result;
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // Folds a-z alone, whatever the locale; bytes above 127 must match exactly.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

namespace {
bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as existing.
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
    // readdir gives entries in no fixed order; keeping the smallest makes the choice repeatable.
    if (EqualIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(dir);
  return best;
}
}  // namespace

// Each part is looked up in the directory resolved before it. With dir/x.rpf on disk, "DIR/X.RPF"
// grows as "dir", "dir/", "dir/x.rpf".
std::string ResolvePath(const std::string& path) {
  std::string resolved;  // the part resolved so far, ending in "/" unless empty
  size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    resolved.push_back('/');
    start = 1;
  }
  bool found = true;  // every component so far exists
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    std::string component =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts (from "//"), "." and ".." pass through unchanged. After one part has no match
    // the disk is not asked again, since nothing can exist below it.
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
