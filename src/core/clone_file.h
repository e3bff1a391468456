// SPDX-License-Identifier: GPL-3.0-or-later
// Clone files: the text form of the radio image (header line, then one line
// per transfer block, CR LF line ends), and the file opening that every
// part of the program uses with errors trapped.
#pragma once

#include <functional>
#include <string>

struct ImageState;

// Told when a load or save has begun (the file open, or about to be
// written), so that the interactive program can say so.
using FileBegun = std::function<void()>;

// How a file name reaches the file system: as the interactive program reads
// a name the user typed (letter case searched), or exactly as given, as a
// batch program's scripts name their files.
enum class FileNaming { AsTyped, Exact };

// Opens name (resolved ignoring case) by the first letter of mode,
// upper-cased: "I" an existing plain file for reading (anything else, a
// directory, pipe or device, gives 75),
// "O" creates or empties a file for writing, "R" read and write without
// translation (devices). Any other letter opens nothing. On success fd is
// the open descriptor (close it with CloseFile), otherwise -1. Does not
// clear LastError first; returns LastError after the attempt. With
// FileNaming::Exact the name is opened as it is.
int OpenFileMode(const std::string& name, const std::string& mode, int& fd,
                 FileNaming naming = FileNaming::AsTyped);
// Closes a descriptor from OpenFileMode; a close error is trapped.
void CloseFile(int fd);

// What a load found in the file, for messages that name the line.
struct CloneFileReport {
  int BlocksRead = 0;  // data lines taken, in BlockTable order
  int FaultyLine = 0;  // the line (from 1) that broke the format, 0 when none
};

// Loads a clone file into the radio image. 0 when read to its end without
// fault, 78 for a line that breaks the format, otherwise the file error.
// A load that fails leaves the image exactly as it was. begun is told once
// the file is open. The result is also left in LastError; report, when
// given, tells how far the file went.
int LoadCloneFile(ImageState& image, const std::string& fileName, const std::string& modelCode,
                  const std::string& modelRevision, FileNaming naming = FileNaming::AsTyped,
                  CloneFileReport* report = nullptr, const FileBegun& begun = {});

// Loads a clone file named exactly as given that must hold every transfer
// block: a batch program has no earlier image to fill the blocks a short
// file lacks. As LoadCloneFile, and 78 for a file that ends early, leaving
// the image as it was; missingBlock is then the first block the file lacks
// (1-based), otherwise 0.
int LoadWholeCloneFile(ImageState& image, const std::string& fileName, const std::string& modelCode,
                       const std::string& modelRevision, CloneFileReport& report,
                       int& missingBlock);

// The bytes of a clone file holding image: the header line (model code and
// revision) and one line per transfer block, each ending with CR LF.
std::string CloneFileText(const ImageState& image, const std::string& modelCode,
                          const std::string& modelRevision);

// What a save does where a file of that name is: replaces it (safely, as
// SaveCloneFile tells), or keeps it, giving 58. A kept file is refused by
// the final rename too, so one that appears while the save writes stays
// as well.
enum class ExistingFile { Replace, Keep };

// Saves the radio image as a clone file. A regular file is written to a
// temporary file in the same directory and renamed over the target only
// when every line is on disk, so a failed save leaves the old file as it
// was; mode, owner and group carry over. Where the directory cannot be
// written, the file has other hard links or its owner or group cannot be
// kept, the file is rewritten in place, its space reserved first. A device
// is written directly; a loop of links gives 75. 0 or the file error, also
// left in LastError. begun is told before anything is written.
int SaveCloneFile(const ImageState& image, const std::string& fileName,
                  const std::string& modelCode, const std::string& modelRevision,
                  FileNaming naming = FileNaming::AsTyped,
                  ExistingFile existing = ExistingFile::Replace, const FileBegun& begun = {});

// Saves text as the file in the same safe way.
int SaveFileText(const std::string& fileName, const std::string& text,
                 FileNaming naming = FileNaming::AsTyped,
                 ExistingFile existing = ExistingFile::Replace);

// Reads the whole file into text. 0 or the file error, also left in
// LastError. With longestLine, a line (up to its LF) longer than that many
// bytes ends the read at once with 78, so that a file of one endless line
// is never held whole; text then ends inside that line.
int ReadFileText(const std::string& fileName, std::string& text,
                 FileNaming naming = FileNaming::AsTyped, size_t longestLine = 0);
