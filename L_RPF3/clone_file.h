// Clone files: the text form of the radio image (header line, then one line
// per transfer block, CR LF line ends), and the file opening that every
// part of the program uses with errors trapped.
#pragma once

#include <cstddef>
#include <string>

struct ImageState;

// Opens name ("\" read as "/", resolved ignoring case) by the first letter of mode,
// upper-cased: "I" an existing file for reading ("/" directories give 75),
// "O" creates or empties a file for writing, "R" read and write without
// translation (devices). Any other letter opens nothing. On success fd is
// the open descriptor (close it with CloseFile), otherwise -1. Does not
// clear LastError first; returns LastError after the attempt.
int OpenFileMode(const std::string& name, const std::string& mode, int& fd);
// Closes a descriptor from OpenFileMode; a close error is trapped.
void CloseFile(int fd);

// What a load found: the data lines taken (a file may end early, leaving
// the blocks after them as they were) and the line that broke the format.
struct CloneFileReport {
  size_t Blocks = 0;   // BlockTable entries the file held, from the first
  size_t BadLine = 0;  // 1-based number of the line that broke the format, 0 for none
};

// Loads a clone file into the radio image. 0 when read to its end without
// fault, 78 for a line that breaks the format, otherwise the file error.
// A load that fails leaves the image exactly as it was. Shows "Loading ..."
// once the file is open. The result is also left in LastError; report,
// when given, tells what the file held.
int LoadCloneFile(const std::string& fileName, const std::string& modelCode,
                  const std::string& modelRevision, CloneFileReport* report = nullptr);
// LoadCloneFile for a path taken exactly as given: no "\" read as "/", no
// letter-case search.
int LoadCloneFileExactly(const std::string& path, const std::string& modelCode,
                         const std::string& modelRevision, CloneFileReport* report = nullptr);

// The bytes of a clone file holding image: the header line (model code and
// revision) and one line per transfer block, each ending with CR LF.
std::string CloneFileText(const ImageState& image, const std::string& modelCode,
                          const std::string& modelRevision);

// Saves the radio image as a clone file. A regular file is written to a
// temporary file in the same directory and renamed over the target only
// when every line is on disk, so a failed save leaves the old file as it
// was; a device is written directly. 0 or the file error, also left in
// LastError. Shows "Saving ...".
int SaveCloneFile(const std::string& fileName, const std::string& modelCode,
                  const std::string& modelRevision);

// SaveCloneFile for a path taken exactly as given: no "\" read as "/", no
// letter-case search, so that a script's name never lands on another file.
// Unless replace is true an existing file is kept and the result is 58; the
// system refuses the final rename too, so a file that appears meanwhile is
// kept as well.
int SaveCloneFileExactly(const std::string& path, const std::string& modelCode,
                         const std::string& modelRevision, bool replace);
