// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/built_program.h"

#include <stdlib.h>
#include <unistd.h>

// Finds a benchmark's programs and files by probing the running executable's directory, then its
// parent, unless a non-empty environment variable supplies the path.
std::string BesideBenchmark(const std::string& name) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // readlink adds no terminating NUL, so the length has to come from n.
  std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : "";
  dir = dir.substr(0, dir.rfind('/'));
  for (const std::string& candidate : {dir + "/" + name, dir + "/../" + name})
    if (access(candidate.c_str(), R_OK) == 0) return candidate;
  return name;
}

std::string BuiltProgram(const char* variable, const std::string& name) {
  if (const char* path = getenv(variable); path && *path) return path;
  return BesideBenchmark(name);
}
