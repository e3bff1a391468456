// SPDX-License-Identifier: GPL-3.0-or-later
// The files rz5270-cli names, opened exactly as given, with the message
// that says what went wrong, naming the file (and the line of a malformed
// clone file).
#pragma once

#include <iosfwd>
#include <string>

#include "cli/options.h"
#include "core/clone_file.h"
#include "core/radio_image.h"

// A file that a command writes and that exists already is replaced only
// with --force, named by what the command calls the file.
inline constexpr OptionSpec ForceFileOption{"force", 0, false, "replace FILE when it exists"};
inline constexpr OptionSpec ForceOutOption{"force", 0, false, "replace OUT when it exists"};
// ExistingFile::Replace with --force, else Keep.
ExistingFile ExistingFileRule(const ParsedOptions& options);

// Loads a clone file that holds every block into image; false after the
// message when it cannot, with image as it was.
bool LoadImageFile(ImageState& image, const std::string& path, std::ostream& err);
// Saves image as a clone file, replacing path only once it is complete;
// with ExistingFile::Keep a file at path (also one that appears meanwhile)
// is kept and the save refused.
bool SaveImageFile(const ImageState& image, const std::string& path, std::ostream& err,
                   ExistingFile existing = ExistingFile::Replace);

// Reads a text file whole; a line longer than 65,536 bytes is refused at
// once, naming the line.
bool ReadTextFile(const std::string& path, std::string& text, std::ostream& err);
// Writes text as path, replacing it only once it is complete; with
// ExistingFile::Keep a file at path is kept and the write refused.
bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err,
                   ExistingFile existing = ExistingFile::Replace);

// True when both names lead to one existing file: an output must not
// replace the file a command reads.
bool SameFile(const std::string& a, const std::string& b);

// An error number of the file layer on path in words: "no such file"; a
// path that is no plain file is named as what it is ("a device, not a
// file", "a loop of symbolic links").
std::string FileErrorWords(int error, const std::string& path);
