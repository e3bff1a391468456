// SPDX-License-Identifier: GPL-3.0-or-later
// Fresh program and image state for the codec tests, with helpers to put
// nibbles into the image and read them back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/radio_image.h"
#include "radio/channel_record.h"
#include "radio/sheet_codes.h"
#include "tests/support/test_image.h"
#include "tui/program_state.h"

// A nibble string from nibble values.
inline std::string Nibbles(std::initializer_list<int> values) {
  std::string nibbles;
  for (int v : values) nibbles.push_back(static_cast<char>(v));
  return nibbles;
}

class CodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Image = StandardImage();
  }
  void Put(int nibbleAddress, std::initializer_list<int> values) {
    WriteNibbles(Image, nibbleAddress, Nibbles(values));
  }
  static std::string Get(int nibbleAddress, int count) {
    return ReadNibbles(Image, nibbleAddress, count);
  }
  void OnSheet(int sheet) { Sheet = sheet; }
  int Sheet = 0;  // the sheet the cells are on
};
