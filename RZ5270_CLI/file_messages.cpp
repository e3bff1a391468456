/*
 * Puts the failures of clone files into words that begin with the path. LoadWholeCloneFile ends in
 * one of three ways: a load error goes through FileProblemText with its report, a file that loads
 * but has too few blocks gets a message of its own, and an empty string means success.
 */
#include "RZ5270_CLI/file_messages.h"

#include <cstdio>

#include "L_RPF3/clone_file.h"
#include "L_RPF3/errors.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"

namespace {
struct ProblemRow {
  int Error;
  const char* Words;
};
constexpr ProblemRow ProblemTable[] = {
    {ErrorNumber::FileNotFound, "no such file"},
    {ErrorNumber::PathNotFound, "no such folder"},
    {ErrorNumber::PermissionDenied, "permission denied"},
    {ErrorNumber::PathFileAccessError, "is a folder, not a file"},
    {ErrorNumber::FileAlreadyExists, "exists already (--force replaces it)"},
    {ErrorNumber::DiskFull, "the disk is full"},
    {ErrorNumber::DeviceIOError, "input/output error"},
    {ErrorNumber::BadFileName, "not a usable file name"},
    {ErrorNumber::TooManyFiles, "too many files open"},
    {ErrorNumber::DeviceUnavailable, "the device is not available"},
    {ErrorNumber::InternalError, "out of memory"},
    {ErrorNumber::IllegalFormatFile, "not an SB-R40 clone file"},
};
}  // namespace

std::string FileProblemText(const std::string& path, int error, const CloneFileReport* report) {
  std::string where = path;
  // The line number is added for a malformed file only, and only when the report has one above 0.
  if (error == ErrorNumber::IllegalFormatFile && report && report->BadLine > 0)
    where += ":" + std::to_string(report->BadLine);
  for (const ProblemRow& row : ProblemTable)
    if (row.Error == error) return where + ": " + row.Words;
  return where + ": error " + std::to_string(error);
}

std::string LoadWholeCloneFile(const std::string& path) {
  CloneFileReport report;
  const int error = LoadCloneFileExactly(path, Program.ModelCode, Program.ModelRevision, &report);
  if (error != 0) return FileProblemText(path, error, &report);
  const size_t all = Image.BlockTable.size();
  // Blocks, used as an index from 0, points at the first block that is absent, and the test keeps
  // it inside the table. With 3 blocks held, entry 3 gives the address and the message says block
  // 4.
  if (report.Blocks < all) {
    char address[8];
    std::snprintf(address, sizeof address, "%04X", Image.BlockTable[report.Blocks].Address);
    return path + ": holds " + std::to_string(report.Blocks) + " of " + std::to_string(all) +
           " blocks; block " + std::to_string(report.Blocks + 1) + " (address " + address +
           ") is missing";
  }
  return "";
}
