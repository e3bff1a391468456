// SPDX-License-Identifier: GPL-3.0-or-later
// The ITU's table of maritime identification digits: a header line, then
// one line per MID, the three digits and the administration it belongs to,
// separated by a tab. Compiled into the program byte for byte from
// data/maritime-identification-digits.tsv by the build.
#pragma once

#include <string>

const std::string& MaritimeIdentificationDigits();
