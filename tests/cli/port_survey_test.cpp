// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/port_survey.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cli/fake_system.h"

namespace {
// Runs the port survey on made-up system trees and checks which serial devices it lists, in what
// order, and what it says about identity, permission and holders. Tests that need devices build a
// FakeSystem, change it as the case requires and then pass its root to the survey, so changes have
// to come before the call. Stranger supplies a user with no owner or group rights on the nodes,
// Find picks one port out of a result, and Joined flattens a list for comparison. AccessFor takes
// plain values and is tested from a table without a tree.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Ends each text with a newline, so one string comparison checks the number, order and wording of
// the entries; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  return all;
}

// Somebody who is neither the nodes' owner nor in their group.
UserIdentity Stranger(const FakeSystem& system) {
  // Both ids are derived from the node's own, so they differ from them whichever account owns the
  // fake nodes.
  const struct stat node = system.Node("ttyUSB0");
  UserIdentity user;
  user.Uid = node.st_uid + 4711;
  user.Gid = node.st_gid + 4711;
  user.Name = "nobody-here";
  return user;
}

// The pointer leads into the caller's vector and is valid only while that vector lives, so callers
// keep the survey's result in a local first. A null result means that the survey did not list the
// name.
const SerialPortInfo* Find(const std::vector<SerialPortInfo>& ports, const std::string& name) {
  for (const SerialPortInfo& port : ports)
    if (port.Name == name) return &port;
  return nullptr;
}
}  // namespace

// Natural order puts ttyUSB2 before ttyUSB10; a plain text comparison would put the "1" of 10
// first.
TEST(PortSurveyTest, ListsPresentDevicesOnlyInNaturalOrder) {
  FakeSystem system;
  std::string names;
  for (const SerialPortInfo& port : SurveyPorts(system.Root(), Stranger(system)))
    names += port.Path + " ";
  // Not ttyS1 (a UART slot without hardware) nor tty0 (no device at all).
  EXPECT_EQ(names, "/dev/ttyACM0 /dev/ttyS0 /dev/ttyUSB0 /dev/ttyUSB2 /dev/ttyUSB10 ");
}

// Digit runs compare as numbers of any length: wider than an unsigned
// long, with leading zeros, of equal length.
TEST(PortSurveyTest, NamesSortByTheirNumbersHoweverLong) {
  FakeSystem system;
  // 18446744073709551615 is the largest 64-bit unsigned value and the name ending in 616 is one
  // above it, so a conversion to that type could not keep them apart. The names are added from
  // high to low, so the order of creation cannot pass for sorting.
  for (const char* name : {"ttyUSB99999999999999999999999999", "ttyUSB18446744073709551616",
                           "ttyUSB18446744073709551615", "ttyUSB007"})
    system.UsbSerial(name);
  std::string names;
  for (const SerialPortInfo& port : SurveyPorts(system.Root(), Stranger(system)))
    if (port.Name.compare(0, 6, "ttyUSB") == 0) names += port.Name.substr(6) + " ";
  // The 0, 2 and 10 are the fixture's own devices. 007 counts as seven and lands between 2 and 10,
  // though as text it would come before 2.
  EXPECT_EQ(names,
            "0 2 007 10 18446744073709551615 18446744073709551616 "
            "99999999999999999999999999 ");
}

TEST(PortSurveyTest, TellsUsbIdentityDriverAndByIdNames) {
  FakeSystem system;
  const auto ports = SurveyPorts(system.Root(), Stranger(system));
  const SerialPortInfo* usb = Find(ports, "ttyUSB0");
  // ASSERT ends the test here on a null pointer, which the lines below would dereference.
  ASSERT_NE(usb, nullptr);
  EXPECT_EQ(usb->UsbId, "0403:6001");
  EXPECT_EQ(usb->Product, "FT232R USB UART");
  EXPECT_EQ(usb->Driver, "ftdi_sio");
  EXPECT_EQ(Joined(usb->ById), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0\n");
  const SerialPortInfo* acm = Find(ports, "ttyACM0");
  ASSERT_NE(acm, nullptr);
  EXPECT_EQ(acm->UsbId, "2341:0043");
  // Product can be empty while the USB id is known, so neither field tells whether the other is
  // filled.
  EXPECT_EQ(acm->Product, "");
  EXPECT_EQ(acm->Driver, "cdc_acm");
  // A UART names its controller's driver, not the serial core's "port".
  const SerialPortInfo* uart = Find(ports, "ttyS0");
  ASSERT_NE(uart, nullptr);
  EXPECT_EQ(uart->UsbId, "");
  EXPECT_EQ(uart->Driver, "serial");
  EXPECT_TRUE(uart->ById.empty());
}

// One stranger meets two modes in the same survey: ttyUSB0 is opened to everybody beforehand,
// while ttyUSB2 keeps the fixture's mode and refuses.
TEST(PortSurveyTest, PermissionFromModeOwnerAndGroup) {
  FakeSystem system;
  system.Mode("ttyUSB0", 0666);
  const auto ports = SurveyPorts(system.Root(), Stranger(system));
  EXPECT_TRUE(Find(ports, "ttyUSB0")->Access.Allowed);
  const PortAccess denied = Find(ports, "ttyUSB2")->Access;
  EXPECT_FALSE(denied.Allowed);
  // The first letter depends on what the fake node is, "c" for a character device or "-" for a
  // plain file; the permission letters are the same.
  EXPECT_TRUE(Contains(denied.Why, "crw-rw----") || Contains(denied.Why, "-rw-rw----"))
      << denied.Why;
  EXPECT_TRUE(Contains(denied.Why, "you are not in group")) << denied.Why;
  EXPECT_TRUE(Contains(denied.Why, "adduser $USER dialout")) << denied.Why;
}

// The first class that fits the user decides alone: owner, then group, then others. So 0066
// refuses the owner and 0606 refuses a group member, though others may read and write. Mode 0620
// is refused too, since the group may write but not read. Root passes even with 0000.
TEST(PortSurveyTest, AccessRules) {
  const uid_t me = 1000, other = 0;
  const gid_t mine = 1000, dialout = 20;
  // member and outsider differ only in the additional group 20, so a different answer for the same
  // mode comes from that membership alone.
  UserIdentity member{me, mine, {dialout}, "someone"}, outsider{me, mine, {}, "someone"};
  UserIdentity root{0, 0, {}, "root"};
  struct Case {
    mode_t Mode;
    uid_t Owner;
    gid_t Group;
    const UserIdentity& User;
    bool Allowed;
    // A fragment to be found anywhere in the message, not the whole text.
    const char* Why;
  } cases[] = {
      {S_IFCHR | 0660, other, dialout, member, true, "through group"},
      {S_IFCHR | 0660, other, dialout, outsider, false, "you are not in group"},
      // Without access for the group, joining one does not help.
      {S_IFCHR | 0600, other, dialout, outsider, false,
       "only root may open it (mode crw-------): ask the administrator for a udev rule that "
       "gives it to group dialout"},
      {S_IFCHR | 0640, other, other, outsider, false,
       "only root may open it (mode crw-r-----): ask the administrator for a udev rule that "
       "gives it to group dialout"},
      {S_IFCHR | 0666, other, dialout, outsider, true, "everyone"},
      {S_IFCHR | 0600, me, dialout, outsider, true, "you own it"},
      // The owner's bits count for the owner, though others may more.
      {S_IFCHR | 0066, me, dialout, outsider, false, "its owner (you)"},
      {S_IFCHR | 0606, other, dialout, member, false, "does not let group"},
      {S_IFCHR | 0620, other, dialout, member, false, "does not let group"},
      {S_IFCHR | 0000, other, dialout, root, true, "root"},
  };
  for (const Case& c : cases) {
    const PortAccess access = AccessFor(c.Mode, c.Owner, c.Group, c.User);
    // Modes print in octal with the file type in front: a character device with 0660 shows as
    // 20660.
    EXPECT_EQ(access.Allowed, c.Allowed) << std::oct << c.Mode << " " << access.Why;
    EXPECT_TRUE(Contains(access.Why, c.Why)) << std::oct << c.Mode << " " << access.Why;
  }
}

// Holders draws on open files, lock files and kernel locks. Each port gets a single source here,
// so its expected list has one line at most.
TEST(PortSurveyTest, BusyPortsNameTheirHolders) {
  FakeSystem system;
  system.Process(4242, "minicom", "/dev/ttyUSB0");
  // This process has a terminal open that is no surveyed port, so it must not turn up in a list
  // below.
  system.Process(4343, "bash", "/dev/pts/3");
  // The pid is padded with blanks to ten characters, which the reader has to skip.
  system.Write("run/lock/LCK..ttyACM0", "      5151\n");
  // picocom opens no device here; the lock file alone ties it to the port, and the process must
  // exist for that lock to count as live.
  system.Process(5151, "picocom");
  system.Write("var/lock/LCK..ttyUSB2", "      9999\n");  // no such process
  system.KernelLock("", 6161, "ttyS0");
  system.KernelLock("-> ", 7171, "ttyUSB10");  // waits, holds nothing
  system.Process(6161, "screen");
  const auto ports = SurveyPorts(system.Root(), Stranger(system));
  EXPECT_EQ(Joined(Find(ports, "ttyUSB0")->Holders), "pid 4242 (minicom) has it open\n");
  EXPECT_EQ(Joined(Find(ports, "ttyACM0")->Holders),
            "pid 5151 (picocom) holds the lock file /run/lock/LCK..ttyACM0\n");
  // A lock whose process has ended still gives an entry, so a list that is not empty does not by
  // itself mean the port is in use.
  EXPECT_EQ(Joined(Find(ports, "ttyUSB2")->Holders),
            "stale lock file /var/lock/LCK..ttyUSB2 (pid 9999 has ended)\n");
  EXPECT_EQ(Joined(Find(ports, "ttyS0")->Holders), "pid 6161 (screen) holds a FLOCK lock on it\n");
  EXPECT_EQ(Joined(Find(ports, "ttyUSB10")->Holders), "");
}

// A device names itself and a process renames itself: neither may send
// the terminal an escape sequence through ports or the busy message.
TEST(PortSurveyTest, NamesThatDevicesAndProcessesChooseShowControlsAsHex) {
  FakeSystem system;
  // The bytes C2 9B are the UTF-8 form of the control character U+009B. Both come out as hex,
  // while the printable "[8m" and "J" stay and the final newline is dropped.
  system.Write("sys/devices/pci0000:00/usb1/1-1/product", "FT232R\x1B[8m\xC2\x9BJ\n");
  system.Link("../../ttyUSB0", "dev/serial/by-id/usb-A\x07-port0");
  system.Process(4242, "mini\x1B]0;x\x07", "/dev/ttyUSB0");
  const auto ports = SurveyPorts(system.Root(), Stranger(system));
  const SerialPortInfo* usb = Find(ports, "ttyUSB0");
  ASSERT_NE(usb, nullptr);
  EXPECT_EQ(usb->Product, "FT232R\\x1B[8m\\xC2\\x9BJ");
  EXPECT_EQ(Joined(usb->ById),
            "/dev/serial/by-id/usb-A\\x07-port0\n"
            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0\n");
  EXPECT_EQ(Joined(usb->Holders), "pid 4242 (mini\\x1B]0;x\\x07) has it open\n");
  // Asking for one port's holders gives the same escaped lines as the full survey.
  EXPECT_EQ(Joined(PortHolders(system.Root(), "/dev/ttyUSB0")), Joined(usb->Holders));
}

TEST(PortSurveyTest, ALinkedLockFolderIsReadOnce) {
  FakeSystem system;
  // The folder has to go first, because a link cannot be made under a name that is taken. Lock
  // files are then written through run/lock, yet the single line expected names the /var/lock
  // path.
  std::filesystem::remove(system.Root() + "/var/lock");
  system.Link("../run/lock", "var/lock");
  system.Write("run/lock/LCK..ttyUSB0", "4242\n");
  system.Process(4242, "minicom");
  EXPECT_EQ(Joined(PortHolders(system.Root(), "/dev/ttyUSB0")),
            "pid 4242 (minicom) holds the lock file /var/lock/LCK..ttyUSB0\n");
}

// Paths go in and come out without the fake root. A name that is no link, or does not exist, comes
// back unchanged, so the result is no proof that the device is there.
TEST(PortSurveyTest, DeviceBehindFollowsByIdNames) {
  FakeSystem system;
  EXPECT_EQ(
      DeviceBehind(system.Root(), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1-if00-port0"),
      "/dev/ttyUSB0");
  EXPECT_EQ(DeviceBehind(system.Root(), "/dev/ttyS0"), "/dev/ttyS0");
  EXPECT_EQ(DeviceBehind(system.Root(), "/dev/missing"), "/dev/missing");
}

// An empty folder serves as the system root: the result is an empty list, not a failure.
// CurrentUser stands in for Stranger, which needs a node to take its ids from.
TEST(PortSurveyTest, NoTtyClassGivesNoPorts) {
  TempDir empty;
  EXPECT_TRUE(SurveyPorts(empty.Path(), CurrentUser()).empty());
}
