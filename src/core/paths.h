// SPDX-License-Identifier: GPL-3.0-or-later
// Path helpers: splitting and joining "/" paths, and the case-insensitive
// resolution that lets MYFILE.RPF find myfile.rpf.
#pragma once

#include <string>

// A "\" typed by the user is read as "/". Names that come from the file
// system (a picked file, the current directory) keep theirs: there it is
// part of a name.
std::string SlashPath(const std::string& text);

// The user's home directory: $HOME, else the user's entry in the password
// file; "" when neither tells.
std::string HomeDirectory();

// "~" alone or "~/" at the start of a typed name stands for the home
// directory (HomeDirectory); "~" alone becomes the home directory with a
// trailing "/". Anything else, and a text when no home directory is known,
// is given back unchanged.
std::string ExpandHome(const std::string& text);

// Trims blanks; an empty path becomes "*.*", one ending in "/" gets "*.*"
// appended. Everything up to and including the last "/" is the directory,
// the rest the name. "/DIR/X.RPF" gives directory "/DIR/" and name "X.RPF".
void SplitPath(const std::string& path, std::string& directory, std::string& name);

// The directory, a "/" unless the directory is the root "/", and the name.
// ("/DIR", "X.RPF") gives "/DIR/X.RPF".
std::string JoinPath(const std::string& directory, const std::string& name);

// The absolute form of path, taken from the current directory: its
// directory part without links, "." or "..", its last component as given
// (a link named there stays a link). path itself when its directory cannot
// be found.
std::string AbsolutePath(const std::string& path);

// Resolves a path one component at a time: the exact name when it exists,
// otherwise the entry of that directory equal to it ignoring case (the
// first in byte order when several are), otherwise the component as
// written. Every open, create and change of directory goes through it.
std::string ResolvePath(const std::string& path);

// The directory of the running program file, with a trailing "/".
std::string ProgramFileDirectory();

// Where a region default file is: next to the program, else in
// ../share/rz5270/ beside it; when neither holds it, the path next to the
// program (the one "FILE ERROR:" names).
std::string RegionFilePath(const std::string& programDirectory, const std::string& fileName);
