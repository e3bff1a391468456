// SPDX-License-Identifier: GPL-3.0-or-later
// A small fake of the system files the ports command reads: sysfs with a
// USB adapter, an ACM device, a present UART and one without hardware, a
// virtual terminal; /dev nodes (plain files) and by-id names; lock files,
// /proc/locks and processes holding ports.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

class FakeSystem {
 public:
  FakeSystem() {
    const std::string usb = UsbAdapter;
    Write(usb + "/idVendor", "0403\n");
    Write(usb + "/idProduct", "6001\n");
    Write(usb + "/product", "FT232R USB UART\n");
    for (const char* name : {"ttyUSB0", "ttyUSB10", "ttyUSB2"}) UsbSerial(name);
    const std::string acm = "sys/devices/pci0000:00/usb1/1-2";
    Write(acm + "/idVendor", "2341\n");
    Write(acm + "/idProduct", "0043\n");
    Device(acm + "/1-2:1.0", "usb", "cdc_acm");
    Tty("ttyACM0", acm + "/1-2:1.0", "");
    // A UART: the serial core's port and ctrl devices below the controller.
    const std::string uart = "sys/devices/pnp0/00:01";
    Device(uart, "pnp", "serial");
    Device(uart + "/00:01:0", "serial-base", "ctrl");
    Device(uart + "/00:01:0/00:01:0.0", "serial-base", "port");
    Tty("ttyS0", uart + "/00:01:0/00:01:0.0", "4");
    Device("sys/devices/platform/serial8250", "platform", "serial8250");
    Tty("ttyS1", "sys/devices/platform/serial8250", "0");  // no hardware
    Folder("sys/devices/virtual/tty/tty0");
    Link("../../devices/virtual/tty/tty0", "sys/class/tty/tty0");
    Write("dev/tty0", "");
    Link("../../ttyUSB0", "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0");
    Write("proc/locks", "");
    Folder("var/lock");
    Folder("run/lock");
  }

  std::string Root() const { return dir_.Path(); }

  // One more port of the USB adapter, named name.
  void UsbSerial(const std::string& name) const {
    const std::string port = std::string(UsbAdapter) + "/1-1:1.0/" + name;
    Device(port, "usb-serial", "ftdi_sio");
    Tty(name, port, "");
  }

  void Folder(const std::string& relative) const {
    std::filesystem::create_directories(dir_ / relative);
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(dir_ / relative).parent_path());
    dir_.WriteFile(relative, text);
  }
  void Link(const std::string& target, const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(dir_ / relative).parent_path());
    std::filesystem::create_symlink(target, dir_ / relative);
  }
  // A process of the given name; fdTarget, when given, is a device it has open.
  void Process(int pid, const std::string& name, const std::string& fdTarget = "") const {
    Write("proc/" + std::to_string(pid) + "/comm", name + "\n");
    if (!fdTarget.empty()) Link(fdTarget, "proc/" + std::to_string(pid) + "/fd/3");
  }
  // A line of /proc/locks naming the node of /dev/name, held by pid.
  void KernelLock(const std::string& lead, int pid, const std::string& name) const {
    struct stat node {};
    stat((dir_ / ("dev/" + name)).c_str(), &node);
    char line[160];
    std::snprintf(line, sizeof line, "1: %sFLOCK  ADVISORY  WRITE %d %02x:%02x:%lu 0 EOF\n",
                  lead.c_str(), pid, major(node.st_dev), minor(node.st_dev),
                  static_cast<unsigned long>(node.st_ino));
    Write("proc/locks", ReadWholeFile(dir_ / "proc/locks") + line);
  }
  void Mode(const std::string& name, mode_t mode) const {
    chmod((dir_ / ("dev/" + name)).c_str(), mode);
  }
  struct stat Node(const std::string& name) const {
    struct stat node {};
    stat((dir_ / ("dev/" + name)).c_str(), &node);
    return node;
  }

 private:
  static constexpr const char* UsbAdapter = "sys/devices/pci0000:00/usb1/1-1";

  void Device(const std::string& folder, const std::string& bus, const std::string& driver) const {
    Folder("sys/bus/" + bus + "/drivers/" + driver);
    Folder(folder);
    Link(dir_ / ("sys/bus/" + bus + "/drivers/" + driver), folder + "/driver");
  }
  void Tty(const std::string& name, const std::string& device, const std::string& type) const {
    const std::string entry = device + "/tty/" + name;
    Folder(entry);
    Link(dir_ / device, entry + "/device");
    if (!type.empty()) Write(entry + "/type", type + "\n");
    Link(dir_ / entry, "sys/class/tty/" + name);
    Write("dev/" + name, "");
    Mode(name, 0660);
  }

  TempDir dir_;
};
