// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/image_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <ostream>

#include "base/text.h"
#include "cli/cli.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"

namespace {
struct ErrorWords {
  int Error;
  const char* Words;
};

constexpr ErrorWords FileErrors[] = {
    {ErrorNumber::FileNotFound, "no such file"},
    {ErrorNumber::PathNotFound, "no such folder"},
    {ErrorNumber::PermissionDenied, "permission denied"},
    {ErrorNumber::PathFileAccessError, "a folder, not a file"},
    {ErrorNumber::FileAlreadyExists, "the file exists already"},
    {ErrorNumber::DiskFull, "the disk is full"},
    {ErrorNumber::BadFileName, "not a usable file name"},
    {ErrorNumber::TooManyFiles, "too many open files"},
    {ErrorNumber::DeviceUnavailable, "the device is not there"},
    {ErrorNumber::DeviceIOError, "an input/output error"},
    {ErrorNumber::InternalError, "an internal error"},
};

std::string BlockAddress(const ImageState& image, int block) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X",
                static_cast<unsigned>(image.BlockTable[static_cast<size_t>(block - 1)].Address));
  return text;
}
// The loader ends lines at CR only, so a clone file whose lines end in LF
// alone is one long first line; its header then ends at the first LF.
bool EndsLinesInLfAlone(const std::string& path) {
  std::string text;
  const int error = ReadFileText(path, text, FileNaming::Exact);
  ClearLastError();
  const size_t lf = text.find('\n');
  return error == 0 && lf != std::string::npos && text.rfind('\r', lf) == std::string::npos &&
         TrimBlanks(text.substr(0, lf)) == ModelCode + ModelRevision;
}
}  // namespace

std::string FileErrorWords(int error) {
  for (const ErrorWords& entry : FileErrors)
    if (entry.Error == error) return entry.Words;
  return "error " + std::to_string(error);
}

bool LoadImageFile(ImageState& image, const std::string& path, std::ostream& err) {
  CloneFileReport report;
  int missing = 0;
  const int error = LoadWholeCloneFile(image, path, ModelCode, ModelRevision, report, missing);
  ClearLastError();
  if (error == 0) return true;
  const int blocks = static_cast<int>(image.BlockTable.size());
  if (missing > 0)
    Complain(err, path + ": block " + std::to_string(missing) + " of " + std::to_string(blocks) +
                      " (address " + BlockAddress(image, missing) + ") is missing: " +
                      (missing == 1 ? "the file holds no block"
                                    : "the file ends after block " + std::to_string(missing - 1)));
  else if (report.FaultyLine == 1 && EndsLinesInLfAlone(path))
    Complain(err, path +
                      ":1: the lines end in LF alone, where a clone file's end in CR LF: an "
                      "editor or git's line-end conversion changed them (`*.RPF -text` in "
                      ".gitattributes keeps git from it)");
  else if (report.FaultyLine == 1)
    Complain(err, path + ":1: not an SB-R40 clone file (the first line must be " + ModelCode +
                      ModelRevision + ")");
  else if (report.FaultyLine > 1)
    Complain(err, path + ":" + std::to_string(report.FaultyLine) + ": not the data line of block " +
                      std::to_string(report.FaultyLine - 1) +
                      " (4 digits of address, 2 of length, then the bytes in hexadecimal)");
  else
    Complain(err, "cannot read " + path + ": " + FileErrorWords(error));
  return false;
}

bool SaveImageFile(const ImageState& image, const std::string& path, std::ostream& err,
                   ExistingFile existing) {
  const int error =
      SaveCloneFile(image, path, ModelCode, ModelRevision, FileNaming::Exact, existing);
  ClearLastError();
  if (error != 0) Complain(err, "cannot write " + path + ": " + FileErrorWords(error));
  return error == 0;
}

bool ReadTextFile(const std::string& path, std::string& text, std::ostream& err) {
  const int error = ReadFileText(path, text, FileNaming::Exact);
  ClearLastError();
  if (error != 0) Complain(err, "cannot read " + path + ": " + FileErrorWords(error));
  return error == 0;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err) {
  const int error = SaveFileText(path, text, FileNaming::Exact);
  ClearLastError();
  if (error != 0) Complain(err, "cannot write " + path + ": " + FileErrorWords(error));
  return error == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
