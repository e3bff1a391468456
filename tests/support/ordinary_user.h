// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a step as an ordinary user where permissions matter. The tests may
// run as the superuser, who ignores file and directory modes: then the
// step runs in a child that has become the user "nobody", and the fixtures
// it works on are given to that user first.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

inline constexpr uid_t Nobody = 65534;

// True when the tests run as the superuser (who can make files of other
// users for a fixture).
bool RunningAsSuperuser();

// Gives path to the user the step runs as (nothing to do for an ordinary
// user, who owns it already). False when that fails.
bool GiveToOrdinaryUser(const std::string& path);

// The step's result (0-255) as an ordinary user; -1 when the child could
// not be started or did not end normally.
int AsOrdinaryUser(const std::function<int()>& step);

// A built program as the ordinary user can start it. The build tree may
// lie below a folder only its owner may enter (root's home), so as the
// superuser the program and the region files beside it are copied into a
// temporary folder that the user nobody can enter and no user but the
// superuser can change, removed with this object. An ordinary user starts
// the program where it was built.
class ProgramForOrdinaryUser {
 public:
  explicit ProgramForOrdinaryUser(const std::string& program);

  // The program to start; "" when no such folder could be had, and then
  // Problem() says why.
  const std::string& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }

 private:
  // Copies program and its region files into folder_: "" or what failed.
  std::string CopyInto(const std::string& program);

  std::unique_ptr<TempDir> folder_;
  std::string path_;
  std::string problem_;
};
