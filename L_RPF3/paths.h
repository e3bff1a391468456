// Path helpers: splitting and joining "/" paths, and the case-insensitive
// resolution that lets MYFILE.RPF find myfile.rpf.
#pragma once

#include <string>

// A "\" typed by the user is read as "/".
std::string SlashPath(const std::string& text);

// Trims blanks; an empty path becomes "*.*", one ending in "/" gets "*.*"
// appended. Everything up to and including the last "/" is the directory,
// the rest the name. "/DIR/X.RPF" gives directory "/DIR/" and name "X.RPF".
void SplitPath(const std::string& path, std::string& directory, std::string& name);

// The directory, a "/" unless the directory is the root "/", and the name.
// ("/DIR", "X.RPF") gives "/DIR/X.RPF".
std::string JoinPath(const std::string& directory, const std::string& name);

// Resolves a path one component at a time: the exact name when it exists,
// otherwise the entry of that directory equal to it ignoring case (the
// first in byte order when several are), otherwise the component as
// written. Every open, create and change of directory goes through it.
std::string ResolvePath(const std::string& path);
