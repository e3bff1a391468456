// SPDX-License-Identifier: GPL-3.0-or-later
// The files rz5270-cli names, opened exactly as given, with the message
// that says what went wrong, naming the file (and the line of a malformed
// clone file).
#pragma once

#include <iosfwd>
#include <string>

#include "core/clone_file.h"
#include "core/radio_image.h"

// Loads a clone file that holds every block into image; false after the
// message when it cannot, with image as it was.
bool LoadImageFile(ImageState& image, const std::string& path, std::ostream& err);
// Saves image as a clone file, replacing path only once it is complete;
// with ExistingFile::Keep a file at path (also one that appears meanwhile)
// is kept and the save refused.
bool SaveImageFile(const ImageState& image, const std::string& path, std::ostream& err,
                   ExistingFile existing = ExistingFile::Replace);

bool ReadTextFile(const std::string& path, std::string& text, std::ostream& err);
// Writes text as path, replacing it only once it is complete.
bool WriteTextFile(const std::string& path, const std::string& text, std::ostream& err);

// True when both names lead to one existing file: an output must not
// replace the file a command reads.
bool SameFile(const std::string& a, const std::string& b);

// An error number of the file layer in words: "no such file".
std::string FileErrorWords(int error);
