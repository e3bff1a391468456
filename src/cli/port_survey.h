// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports of this machine as the system describes them: sysfs for
// the devices and their USB identity, /dev for the nodes and the by-id
// names, lock files, /proc/locks and the open descriptors of processes for
// who holds one. Nothing here opens a port: an open raises DTR and RTS,
// which resets some devices. All paths are read below a root ("" for the
// running system) so that tests can lay out a fake system.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The root the system's files are read below: RZ5270_SYSROOT, which tests
// point at a fake tree, else "" for the running system.
std::string SystemRoot();

// Who asks: the ids the kernel checks an open against.
struct UserIdentity {
  uid_t Uid = 0;
  gid_t Gid = 0;
  std::vector<gid_t> Groups;  // supplementary groups of this session
  std::string Name;           // login name, for the group hint
};

UserIdentity CurrentUser();

// What a user outside the serial ports' group does to be let in.
inline constexpr const char* GroupHint = "sudo adduser $USER dialout, then log in again";

// Whether the user may open a device for reading and writing, and why.
struct PortAccess {
  bool Allowed = false;
  std::string Why;
};

// The decision from the node's mode, owner and group alone.
PortAccess AccessFor(mode_t mode, uid_t owner, gid_t group, const UserIdentity& user);

// The texts that devices and processes choose (by-id names, product names,
// process names in Holders) are held as PrintableText shows them.
struct SerialPortInfo {
  std::string Name;               // "ttyUSB0"
  std::string Path;               // "/dev/ttyUSB0"
  std::vector<std::string> ById;  // "/dev/serial/by-id/..." names leading to it
  std::string UsbId;              // "0403:6001", "" for no USB device
  std::string Product;            // the USB product name
  std::string Driver;             // the kernel driver
  PortAccess Access;
  std::vector<std::string> Holders;  // who holds it, one text each
};

// The serial devices present, in natural name order (ttyUSB2 before
// ttyUSB10): USB adapters, ACM devices and UARTs with hardware behind them.
std::vector<SerialPortInfo> SurveyPorts(const std::string& root, const UserIdentity& user);

// What holds devicePath ("/dev/ttyUSB0"): lock files in /var/lock and
// /run/lock, locks in /proc/locks, and processes with it open (those this
// user may look into), this process left out.
std::vector<std::string> PortHolders(const std::string& root, const std::string& devicePath);

// The device path that path leads to below root: a /dev/serial/by-id name
// gives its /dev/tty... node. Unchanged when it leads nowhere.
std::string DeviceBehind(const std::string& root, const std::string& path);
