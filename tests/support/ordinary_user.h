// Runs a step as an ordinary user where permissions matter. The tests may
// run as the superuser, who ignores file and directory modes: then the
// step runs in a child that has become the user "nobody", and the fixtures
// it works on are given to that user first.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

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
