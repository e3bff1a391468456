// SPDX-License-Identifier: GPL-3.0-or-later
// The transceiver model this program clones: the model code and revision
// that every clone file's header and every transfer request carry, and the
// speed of its clone line.
#pragma once

#include <string>

inline const std::string ModelCode = "1542";
inline const std::string ModelRevision = "0001";
inline constexpr int CloneBaud = 1200;
