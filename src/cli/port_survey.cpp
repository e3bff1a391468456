// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/port_survey.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>

#include "base/text.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* SystemRootVariable = "RZ5270_SYSROOT";
constexpr const char* TtyClass = "/sys/class/tty";
constexpr const char* ByIdFolder = "/dev/serial/by-id";
constexpr const char* LockFolders[] = {"/var/lock", "/run/lock"};
// serial_core's "type" of a UART slot that has no hardware behind it.
constexpr const char* UnknownUartType = "0";
constexpr const char* SerialCoreBus = "serial-base";
constexpr const char* UdevHint =
    "ask the administrator for a udev rule that gives it to group dialout";

// The most read of each file: a lock file holds a pid, /proc/PID/comm a
// name of at most 15 bytes, a sysfs attribute at most a page, /proc/locks
// a line for each lock on the machine.
constexpr size_t LockFileBytes = 64;
constexpr size_t ProcessNameBytes = 64;
constexpr size_t AttributeBytes = 4096;
constexpr size_t LockTableBytes = 1 << 20;

// Up to bound bytes of file; "" unless it is a regular file. The lock
// folders are writable by everyone, so a lock file may be a FIFO (whose
// open waits for a writer), a link to a device (/dev/zero never ends, a
// serial port's open raises DTR) or a file of any length: the open waits
// for nothing and follows no link, and the read stops at bound.
std::string SmallFileText(const fs::path& file, size_t bound) {
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "";
  std::string text;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.resize(bound);
    size_t done = 0;
    while (done < bound) {
      const ssize_t n = read(fd, text.data() + done, bound - done);
      if (n > 0)
        done += static_cast<size_t>(n);
      else if (n == 0 || errno != EINTR)
        break;
    }
    text.resize(done);
  }
  close(fd);
  return text;
}

// The first line of a small system file, trimmed; "" when unreadable.
std::string FirstLine(const fs::path& file, size_t bound) {
  std::string line = SmallFileText(file, bound);
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return TrimBlanks(line);
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c));
}

bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The digit run of text that starts at at, without its leading zeros; at
// moves past the run.
std::string_view DigitRun(const std::string& text, size_t& at) {
  while (at < text.size() && text[at] == '0') ++at;
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return std::string_view(text).substr(start, at - start);
}

// Names with their digit runs compared as numbers: ttyUSB2 before ttyUSB10.
// A run is compared by its length, then as text, so that no length of run
// overflows.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = DigitRun(a, i), y = DigitRun(b, j);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i, ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

std::string GroupName(gid_t gid) {
  if (const group* g = getgrgid(gid)) return g->gr_name;
  return std::to_string(gid);
}

std::string UserName(uid_t uid) {
  if (const passwd* p = getpwuid(uid)) return p->pw_name;
  return std::to_string(uid);
}

// Listed as a member of gid in the group database (so a new login has it).
bool ListedInGroup(gid_t gid, const std::string& name) {
  const group* g = getgrgid(gid);
  if (!g || name.empty()) return false;
  for (char** member = g->gr_mem; *member; ++member)
    if (name == *member) return true;
  return false;
}

// The mode as ls shows it: "crw-rw----".
std::string ModeText(mode_t mode) {
  std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : "-";
  const char letters[] = "rwx";
  for (int shift = 6; shift >= 0; shift -= 3)
    for (int bit = 0; bit < 3; ++bit) text += (mode >> (shift + 2 - bit) & 1) ? letters[bit] : '-';
  return text;
}

// The process's name from /proc/PID/comm, which the process sets itself.
std::string ProcessText(const std::string& root, const std::string& pid) {
  const std::string name =
      PrintableText(FirstLine(root + "/proc/" + pid + "/comm", ProcessNameBytes));
  return "pid " + pid + (name.empty() ? "" : " (" + name + ")");
}

void LockFileHolders(const std::string& root, const std::string& name,
                     std::vector<std::string>& holders) {
  std::set<fs::path> seen;  // /var/lock is often a link to /run/lock
  for (const char* folder : LockFolders) {
    std::error_code error;
    const fs::path real = fs::canonical(root + folder, error);
    if (error || !seen.insert(real).second) continue;
    const std::string lockFile = std::string(folder) + "/LCK.." + name;
    if (!fs::exists(root + lockFile, error)) continue;
    const std::string pid = FirstLine(root + lockFile, LockFileBytes);
    if (!IsNumber(pid))
      holders.push_back("lock file " + lockFile);
    else if (fs::exists(root + "/proc/" + pid, error))
      holders.push_back(ProcessText(root, pid) + " holds the lock file " + lockFile);
    else
      holders.push_back("stale lock file " + lockFile + " (pid " + pid + " has ended)");
  }
}

// /proc/locks lines: "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF", the
// device as the hexadecimal major:minor of its file system and its inode.
// Lines with "->" are waiters, which hold nothing.
void KernelLockHolders(const std::string& root, const struct stat& node,
                       std::vector<std::string>& holders) {
  std::string table = SmallFileText(root + "/proc/locks", LockTableBytes);
  table.erase(table.rfind('\n') + 1);  // a line cut by the bound names no inode
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() < 3 || w[1] == "->") continue;
    for (size_t k = 1; k + 1 < w.size(); ++k) {
      unsigned fsMajor = 0, fsMinor = 0;
      unsigned long inode = 0;
      char end = 0;
      if (std::sscanf(w[k].c_str(), "%x:%x:%lu%c", &fsMajor, &fsMinor, &inode, &end) != 3) continue;
      if (fsMajor == major(node.st_dev) && fsMinor == minor(node.st_dev) && inode == node.st_ino &&
          IsNumber(w[k - 1]))
        holders.push_back(ProcessText(root, w[k - 1]) + " holds a " + w[1] + " lock on it");
      break;
    }
  }
}

// Processes with devicePath among their open descriptors.
void OpenByHolders(const std::string& root, const std::string& devicePath,
                   std::vector<std::string>& holders) {
  const std::string self = std::to_string(getpid());
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator(root + "/proc", error)) {
    const std::string pid = process.path().filename();
    if (!IsNumber(pid) || pid == self) continue;
    std::error_code fdError;
    for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
      std::error_code linkError;
      if (fs::read_symlink(fd.path(), linkError) == devicePath) {
        holders.push_back(ProcessText(root, pid) + " has it open");
        break;
      }
    }
  }
}

// The folder of the USB device above a tty's device in sysfs, "" for none.
fs::path UsbDeviceFolder(const std::string& root, fs::path device) {
  const fs::path top = root + "/sys";
  for (; !device.empty() && device != top && device != device.root_path();
       device = device.parent_path()) {
    std::error_code error;
    if (fs::exists(device / "idVendor", error)) return device;
  }
  return {};
}

// The kernel driver behind a tty's device. A UART's device belongs to the
// serial core's own bus (drivers "port" and "ctrl"); the driver that tells
// the hardware is that of the controller above them.
std::string DriverOf(const std::string& root, fs::path device) {
  const fs::path top = root + "/sys";
  for (; !device.empty() && device != top && device != device.root_path();
       device = device.parent_path()) {
    std::error_code error;
    const fs::path driver = fs::canonical(device / "driver", error);
    if (!error && driver.parent_path().parent_path().filename() != SerialCoreBus)
      return driver.filename();
  }
  return "";
}

std::vector<std::string> ByIdNames(const std::string& root, const std::string& name) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& link : fs::directory_iterator(root + ByIdFolder, error)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(link.path(), linkError);
    if (!linkError && target.filename() == name)
      names.push_back(std::string(ByIdFolder) + "/" +
                      PrintableText(link.path().filename().string()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A tty backed by hardware: sysfs gives it a device, and a UART slot has a
// known port type (the ttyS slots without hardware have type 0).
bool HasHardware(const fs::path& classEntry) {
  std::error_code error;
  if (!fs::exists(classEntry / "device", error)) return false;
  return !fs::exists(classEntry / "type", error) ||
         FirstLine(classEntry / "type", AttributeBytes) != UnknownUartType;
}

SerialPortInfo Describe(const std::string& root, const fs::path& classEntry,
                        const struct stat& node, const UserIdentity& user) {
  SerialPortInfo port;
  port.Name = classEntry.filename();
  port.Path = "/dev/" + port.Name;
  port.ById = ByIdNames(root, port.Name);
  std::error_code error;
  const fs::path device = fs::canonical(classEntry / "device", error);
  if (!error) {
    port.Driver = DriverOf(root, device);
    if (const fs::path usb = UsbDeviceFolder(root, device); !usb.empty()) {
      port.UsbId = FirstLine(usb / "idVendor", AttributeBytes) + ":" +
                   FirstLine(usb / "idProduct", AttributeBytes);
      // The device's own words.
      port.Product = PrintableText(FirstLine(usb / "product", AttributeBytes));
    }
  }
  port.Access = AccessFor(node.st_mode, node.st_uid, node.st_gid, user);
  port.Holders = PortHolders(root, port.Path);
  return port;
}
}  // namespace

std::string SystemRoot() {
  const char* root = std::getenv(SystemRootVariable);
  return root ? root : "";
}

UserIdentity CurrentUser() {
  UserIdentity user;
  user.Uid = geteuid();
  user.Gid = getegid();
  const int count = getgroups(0, nullptr);
  if (count > 0) {
    user.Groups.resize(static_cast<size_t>(count));
    user.Groups.resize(static_cast<size_t>(std::max(getgroups(count, user.Groups.data()), 0)));
  }
  if (const passwd* p = getpwuid(user.Uid)) user.Name = p->pw_name;
  return user;
}

PortAccess AccessFor(mode_t mode, uid_t owner, gid_t group, const UserIdentity& user) {
  const bool ownerMay = (mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
  const bool groupMay = (mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  const bool othersMay = (mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH);
  const bool inGroup = user.Gid == group || std::find(user.Groups.begin(), user.Groups.end(),
                                                      group) != user.Groups.end();
  const std::string modeText = ModeText(mode), groupText = "group " + GroupName(group);
  if (user.Uid == 0) return {true, "root may open any device"};
  // The kernel takes the owner's bits for the owner and the group's for a
  // member, even where others may more.
  if (user.Uid == owner) {
    if (ownerMay) return {true, "you own it"};
    return {false, "its mode " + modeText + " does not let its owner (you) read and write it"};
  }
  if (inGroup) {
    if (groupMay) return {true, "through " + groupText};
    return {false, "its mode " + modeText + " does not let " + groupText + " read and write it"};
  }
  if (othersMay) return {true, "everyone may open it"};
  // A group that may not open it lets nobody in: the device itself has to
  // change, which udev does for the serial ports' group.
  if (!groupMay)
    return {false, "only " + (owner == 0 ? std::string("root") : "user " + UserName(owner)) +
                       " may open it (mode " + modeText + "): " + UdevHint};
  const std::string why =
      "only user " + UserName(owner) + " and " + groupText + " may open it (mode " + modeText + ")";
  if (ListedInGroup(group, user.Name))
    return {false,
            why + "; you were added to " + groupText + " after this session began: log in again"};
  return {false, why + "; you are not in " + groupText + ": " + GroupHint};
}

std::vector<std::string> PortHolders(const std::string& root, const std::string& devicePath) {
  std::vector<std::string> holders;
  LockFileHolders(root, fs::path(devicePath).filename(), holders);
  struct stat node {};
  if (stat((root + devicePath).c_str(), &node) == 0) KernelLockHolders(root, node, holders);
  OpenByHolders(root, devicePath, holders);
  return holders;
}

std::string DeviceBehind(const std::string& root, const std::string& path) {
  std::error_code error;
  const std::string base = root.empty() ? "" : fs::canonical(root, error).string();
  const std::string real = fs::canonical(base + path, error).string();
  if (error || real.compare(0, base.size(), base) != 0) return path;
  return real.substr(base.size());
}

std::vector<SerialPortInfo> SurveyPorts(const std::string& root, const UserIdentity& user) {
  std::vector<SerialPortInfo> ports;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(root + TtyClass, error)) {
    struct stat node {};
    const std::string name = entry.path().filename();
    if (!HasHardware(entry.path()) || stat((root + "/dev/" + name).c_str(), &node) != 0) continue;
    ports.push_back(Describe(root, entry.path(), node, user));
  }
  std::sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
    return NaturalLess(a.Name, b.Name);
  });
  return ports;
}
