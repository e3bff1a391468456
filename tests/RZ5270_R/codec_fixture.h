// Fresh program and image state for the codec tests, with helpers to put
// nibbles into the image and read them back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/menu_codes.h"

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
    ResetImageState();
    BuildChannelNameTable();
  }
  void Put(int nibbleAddress, std::initializer_list<int> values) {
    WriteNibbles(nibbleAddress, Nibbles(values));
  }
  static std::string Get(int nibbleAddress, int count) { return ReadNibbles(nibbleAddress, count); }
  void OnSheet(int sheet) { Sheet = sheet; }
  int Sheet = 0;  // the sheet the cells are on
};
