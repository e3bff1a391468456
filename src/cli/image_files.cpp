// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/image_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>

#include "base/text.h"
#include "cli/cli.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"

namespace {
// Loads and saves clone files and text files for the commands, and turns the error numbers of the
// file layer into words for the user. The load and save functions follow one pattern: call the
// file layer, clear its last error, complain on err with the path, and return whether it worked.
// Words come from a table of error numbers, except where the number alone does not tell what
// stands at the path and stat is asked.
struct ErrorWords {
  int Error;
  const char* Words;
};

// A number that is not in this table is shown as "error" and the number.
constexpr ErrorWords FileErrors[] = {
    {ErrorNumber::FileNotFound, "no such file"},
    {ErrorNumber::PathNotFound, "no such folder"},
    {ErrorNumber::PermissionDenied, "permission denied"},
    {ErrorNumber::PathFileAccessError, "a folder, not a file"},
    {ErrorNumber::FileAlreadyExists, "the file exists already (--force replaces it)"},
    {ErrorNumber::DiskFull, "the disk is full"},
    {ErrorNumber::BadFileName, "not a usable file name"},
    {ErrorNumber::TooManyFiles, "too many open files"},
    {ErrorNumber::DeviceUnavailable, "the device is not there"},
    {ErrorNumber::DeviceIOError, "an input/output error"},
    {ErrorNumber::InternalError, "an internal error"},
};

// What stands where a file was wanted, for the errors that do not tell:
// the file layer reads plain files only (75), and a loop of links is 75
// when writing, 57 when reading.
struct NodeWords {
  mode_t Type;
  const char* Words;
};
constexpr NodeWords NotFiles[] = {
    {S_IFDIR, "a folder, not a file"},
    {S_IFIFO, "a named pipe (FIFO), not a file"},
    {S_IFCHR, "a device, not a file"},
    {S_IFBLK, "a device, not a file"},
};
constexpr const char* LinkLoop = "a loop of symbolic links";

// No line of a clone file or of a CSV of cells comes near it.
constexpr size_t LongestTextLine = 65536;

// What path is when it is no plain file, "" when it is one or is not there.
std::string NotAFile(const std::string& path) {
  // stat follows symbolic links, so a link to a folder is told as a folder, and ELOOP is the sign
  // of links that never end. Other failures give "", which leaves the words to the error number.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno == ELOOP ? LinkLoop : "";
  for (const NodeWords& node : NotFiles)
    if ((info.st_mode & S_IFMT) == node.Type) return node.Words;
  return "";
}

std::string BlockAddress(const ImageState& image, int block) {
  char text[8];
  // Blocks are counted from 1, the table from 0; block must lie between 1 and the table's size.
  std::snprintf(text, sizeof text, "%04X",
                static_cast<unsigned>(image.BlockTable[static_cast<size_t>(block - 1)].Address));
  return text;
}
// The loader ends lines at CR only, so a clone file whose lines end in LF
// alone is one long first line; its header then ends at the first LF.
bool EndsLinesInLfAlone(const std::string& path) {
  std::string text;
  // Reads the file a second time, as the loader leaves just a line number to go by. A read error
  // makes the answer false and the general message is used.
  const int error = ReadFileText(path, text, FileNaming::Exact, LongestTextLine);
  ClearLastError();
  const size_t lf = text.find('\n');
  // rfind looks backwards from the first LF, so a CR anywhere in the first line rules this case
  // out. The line must also be the right header, else the file is something other than a clone
  // file with changed line ends.
  return error == 0 && lf != std::string::npos && text.rfind('\r', lf) == std::string::npos &&
         TrimBlanks(text.substr(0, lf)) == ModelCode + ModelRevision;
}
}  // namespace

std::string FileErrorWords(int error, const std::string& path) {
  // These two numbers cover several causes, so the path itself is asked first; when it has no
  // answer, the table's words for the number stand.
  if (error == ErrorNumber::PathFileAccessError || error == ErrorNumber::DeviceIOError)
    if (const std::string words = NotAFile(path); !words.empty()) return words;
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
  // Missing blocks are tested first, then the faulty line. With neither set, the file could not be
  // read at all and the error number gives the words.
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
    Complain(err, "cannot read " + path + ": " + FileErrorWords(error, path));
  return false;
}

bool SaveImageFile(const ImageState& image, const std::string& path, std::ostream& err,
                   ExistingFile existing) {
  const int error =
      SaveCloneFile(image, path, ModelCode, ModelRevision, FileNaming::Exact, existing);
  ClearLastError();
  if (error != 0) Complain(err, "cannot write " + path + ": " + FileErrorWords(error, path));
  return error == 0;
}

bool ReadTextFile(const std::string& path, std::string& text, std::ostream& err) {
  const int error = ReadFileText(path, text, FileNaming::Exact, LongestTextLine);
  ClearLastError();
  // The line number comes from the LFs in text: with two of them the line too long is the third.
  if (error == ErrorNumber::IllegalFormatFile)
    Complain(err, path + ":" + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
                      ": the line is longer than " + std::to_string(LongestTextLine) + " bytes");
  else if (error != 0)
    Complain(err, "cannot read " + path + ": " + FileErrorWords(error, path));
  return error == 0;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err,
                   ExistingFile existing) {
  const int error = SaveFileText(path, text, FileNaming::Exact, existing);
  ClearLastError();
  if (error != 0) Complain(err, "cannot write " + path + ": " + FileErrorWords(error, path));
  return error == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  // Device and inode together identify a file, so a link or another spelling of the path counts as
  // the same. When either path is not there the answer is false, which is right for an output file
  // still to be made.
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Keep is the default, so an existing file is replaced only when the user gives the force option.
ExistingFile ExistingFileRule(const ParsedOptions& options) {
  return options.Has(ForceFileOption.Long) ? ExistingFile::Replace : ExistingFile::Keep;
}
