// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary directory tree for a test, removed with everything in it at
// the end; the current directory is put back as well.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The absolute path, without a trailing "/".
  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(const std::string& relative) const;

  // Writes a file (bytes as given) / makes a directory, relative to Path().
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  void MakeDirectory(const std::string& relative) const;

 private:
  std::string path_;
  std::string previousDirectory_;
};

// The whole content of a file; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);
