// SPDX-License-Identifier: GPL-3.0-or-later
// Error numbers of the file and device layer, and the error trap: a failing
// system operation stores its error number in Errors.LastError and the
// caller goes on with its next step. No exception leaves these wrappers.
#pragma once

#include <array>
#include <string>

// The error word: the number of the last failure and the message of each.
struct ErrorState {
  // 0 = none, otherwise an error number 1-78.
  int LastError = 0;
  // Message per error number, entries 0-78 (start-up reads them from the
  // definition text).
  std::array<std::string, 79> ErrorText{};
};

extern ErrorState Errors;

// Starts the error word afresh (tests).
void ResetErrorState();

// The numbers the program uses (texts in Errors.ErrorText).
namespace ErrorNumber {
inline constexpr int None = 0;
inline constexpr int CloneTerminated = 1;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int InternalError = 51;
inline constexpr int BadFileNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIOError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMediaError = 72;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int CloneError = 77;
inline constexpr int IllegalFormatFile = 78;
}  // namespace ErrorNumber

// Plain access to Errors.LastError.
void ClearLastError();
int GetLastError();
void SetLastError(int value);

// The program's error number for a system error code (errno). path, when
// given, is the name the failed call worked on: a missing file whose
// directory is missing too gives 76 instead of 53.
int ErrorFromErrno(int err, const std::string& path = "");

// The error trap for one system call: when result is negative, stores the
// error number for errno (see ErrorFromErrno) in LastError and returns
// false; otherwise returns true and leaves LastError alone.
bool Trap(long result, const std::string& path = "");

// Runs step with the trap armed: an exception thrown inside (out of memory,
// a library fault) becomes 51 in LastError instead of leaving the caller.
template <class Step>
void Trapped(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
    SetLastError(ErrorNumber::InternalError);
  }
}
