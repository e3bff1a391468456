// SPDX-License-Identifier: GPL-3.0-or-later
// Every signal whose default action would end the program, as the program
// takes it: the way SIGTERM does, or as a crash (the signal's own end once
// the terminal is back and unsaved edits are kept).
#pragma once

#include <csignal>

struct EndingSignal {
  int Signal;
  bool Crash;
};

inline constexpr EndingSignal EndingSignals[] = {
    {SIGTERM, false}, {SIGHUP, false},  {SIGINT, false},    {SIGQUIT, false}, {SIGUSR1, false},
    {SIGUSR2, false}, {SIGXCPU, false}, {SIGVTALRM, false}, {SIGPROF, false}, {SIGPWR, false},
    {SIGALRM, false}, {SIGSEGV, true},  {SIGBUS, true},     {SIGFPE, true},   {SIGABRT, true},
    {SIGILL, true},   {SIGTRAP, true},  {SIGSYS, true},
};
