// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace {
// Checks how failed system calls and exceptions become the program's error numbers. ErrorFromErrno
// translates a given errno value, while Trap and Trapped record the outcome in the shared Errors
// state, so their tests call ResetErrorState first.
TEST(ErrorFromErrnoTest, MapsSystemErrorsToErrorNumbers) {
  struct Case {
    int Err, Number;
  } cases[] = {
      {ENOENT, 53},  {ENOTDIR, 76},      {EACCES, 70}, {EPERM, 70},  {EROFS, 70},
      {ETXTBSY, 70}, {EBUSY, 70},        {ENOSPC, 61}, {EDQUOT, 61}, {EIO, 57},
      {EISDIR, 75},  {ENAMETOOLONG, 64}, {EINVAL, 64}, {EMFILE, 67}, {ENFILE, 67},
      {ENXIO, 68},   {ENODEV, 68},       {EAGAIN, 57}, {ELOOP, 57},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorFromErrno(c.Err), c.Number) << c.Err;
}

// ENOENT alone can't tell a missing file from a missing folder, so the path decides: 53 if its
// directory exists or none is named, 76 if not.
TEST(ErrorFromErrnoTest, MissingDirectoryOnTheWayIsPathNotFound) {
  TempDir dir;
  EXPECT_EQ(ErrorFromErrno(ENOENT, dir / "NOFILE.RPF"), 53);
  EXPECT_EQ(ErrorFromErrno(ENOENT, dir / "NODIR/NOFILE.RPF"), 76);
  EXPECT_EQ(ErrorFromErrno(ENOENT, "NOFILE.RPF"), 53);
}

TEST(TrapTest, StoresTheErrorAndLetsTheCallerGoOn) {
  ResetErrorState();
  // A stale errno must not count when the call succeeded: Trap(0) leaves LastError at 0.
  errno = EACCES;
  EXPECT_TRUE(Trap(0));
  EXPECT_EQ(Errors.LastError, 0);
  errno = ENOSPC;
  EXPECT_FALSE(Trap(-1));
  EXPECT_EQ(Errors.LastError, 61);
}

TEST(TrapTest, AnExceptionBecomesInternalError) {
  ResetErrorState();
  Trapped([] { throw std::runtime_error("boom"); });
  EXPECT_EQ(GetLastError(), 51);
}
}  // namespace
