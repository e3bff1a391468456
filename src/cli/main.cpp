// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli: the SB-R40's clone memory from the command line.
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(true);
  return RunCli({argv + 1, argv + argc}, std::cout, std::cerr);
}
