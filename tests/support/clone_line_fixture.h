// A fresh grid (GridTest) with the clone link on an in-memory line and a
// scripted clock in place of the serial device and the system clock.
#pragma once

#include "L_RPF3/clone_protocol.h"
#include "L_RPF3/platform/clock.h"
#include "L_RPF3/platform/serial_device.h"
#include "tests/support/fake_serial.h"
#include "tests/support/fake_terminal.h"

class CloneLineFixture : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetCloneLinkState();
    UseClock(&clock);
    UseSerialDevice(&line);
  }
  void TearDown() override {
    UseSerialDevice(nullptr);
    UseClock(nullptr);
    GridTest::TearDown();
  }
  FakeClock clock;
  FakeSerial line{clock};
};
