// The words for a clone file that cannot be read or written, naming the
// file: what the error number of the file layer means to a user.
#pragma once

#include <string>

struct CloneFileReport;

// "boat.RPF: no such file", "boat.RPF:7: not an SB-R40 clone file line"
// (with the line for a malformed file, when report tells it).
std::string FileProblemText(const std::string& path, int error,
                            const CloneFileReport* report = nullptr);

// Loads the clone file at path exactly as named (no letter-case search)
// into the image, refusing one that does not hold every block. "" when it
// loaded, otherwise what is wrong, naming the file.
std::string LoadWholeCloneFile(const std::string& path);
