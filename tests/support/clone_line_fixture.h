// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh grid (GridTest) with the clone link on an in-memory line and a
// scripted clock in place of the serial device and the system clock
// (GridTest puts the system's back ends back).
#pragma once

#include "core/clone_protocol.h"
#include "platform/clock.h"
#include "platform/serial_device.h"
#include "platform/services.h"
#include "tests/support/fake_serial.h"
#include "tests/support/fake_terminal.h"

class CloneLineFixture : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetCloneLinkState();
    Services.Clock = &Clock;
    Services.Serial = &Line;
  }
  FakeClock Clock;
  FakeSerial Line{Clock};
};
