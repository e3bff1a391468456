#include "RZ5270_CLI/port_survey.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "L_RPF3/text.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* TtyClass = "/sys/class/tty";
constexpr const char* ByIdFolder = "/dev/serial/by-id";
constexpr const char* LockFolders[] = {"/var/lock", "/run/lock"};
// serial_core's "type" of a UART slot that has no hardware behind it.
constexpr const char* UnknownUartType = "0";
constexpr const char* SerialCoreBus = "serial-base";

// The first line of a small system file, trimmed; "" when unreadable.
std::string FirstLine(const fs::path& file) {
  // A file that does not open leaves line empty, so callers need no separate check.
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return TrimBlanks(line);
}

// An empty text is no number, so an unreadable lock file is not taken for one that names a
// process.
bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// Names with their digit runs compared as numbers: ttyUSB2 before ttyUSB10.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const unsigned long x = std::stoul(a.substr(i, ei - i)), y = std::stoul(b.substr(j, ej - j));
      // Equal numbers decide nothing, and the comparison goes on behind both runs. For ttyUSB2 and
      // ttyUSB10 the letters are equal, then 2 is less than 10.
      if (x != y) return x < y;
      i = ei, j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i, ++j;
    }
  }
  // One name has run out, and the one with less left comes first: ttyS before ttyS0. Names that
  // end together give false, as the strict order of std::sort requires.
  return a.size() - i < b.size() - j;
}

std::string GroupName(gid_t gid) {
  // A group without a database entry is shown by its number.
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
  // The list ends with a null pointer. It normally omits users who have the group only as their
  // primary one.
  for (char** member = g->gr_mem; *member; ++member)
    if (name == *member) return true;
  return false;
}

// The mode as ls shows it: "crw-rw----".
std::string ModeText(mode_t mode) {
  std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : "-";
  const char letters[] = "rwx";
  // The shifts 6, 3 and 0 select owner, group and others, and the inner loop goes from read to
  // execute. A character device with mode 0660 gives "crw-rw----".
  for (int shift = 6; shift >= 0; shift -= 3)
    for (int bit = 0; bit < 3; ++bit) text += (mode >> (shift + 2 - bit) & 1) ? letters[bit] : '-';
  return text;
}

// The process's name from /proc/PID/comm, which the process sets itself.
std::string ProcessText(const std::string& root, const std::string& pid) {
  const std::string name = PrintableText(FirstLine(root + "/proc/" + pid + "/comm"));
  return "pid " + pid + (name.empty() ? "" : " (" + name + ")");
}

void LockFileHolders(const std::string& root, const std::string& name,
                     std::vector<std::string>& holders) {
  std::set<fs::path> seen;  // /var/lock is often a link to /run/lock
  for (const char* folder : LockFolders) {
    std::error_code error;
    // The resolved path serves only to spot a folder already searched; the messages use the usual
    // name without root.
    const fs::path real = fs::canonical(root + folder, error);
    if (error || !seen.insert(real).second) continue;
    const std::string lockFile = std::string(folder) + "/LCK.." + name;
    if (!fs::exists(root + lockFile, error)) continue;
    // Trimming matters because such files commonly pad the number with blanks in front.
    const std::string pid = FirstLine(root + lockFile);
    // Three cases: no process number can be read, the process still runs, or it has ended and the
    // file is a leftover.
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
  std::ifstream in(root + "/proc/locks");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() < 3 || w[1] == "->") continue;
    // Finds the device word by its form instead of a fixed position. The process number is the
    // word before it, so the search starts at 1 to keep k - 1 in range.
    for (size_t k = 1; k + 1 < w.size(); ++k) {
      unsigned fsMajor = 0, fsMinor = 0;
      unsigned long inode = 0;
      char end = 0;
      // The fourth conversion catches trailing characters: "00:05:87" converts exactly 3 items,
      // while "00:05:87x" would give 4 and is passed over.
      if (std::sscanf(w[k].c_str(), "%x:%x:%lu%c", &fsMajor, &fsMinor, &inode, &end) != 3) continue;
      // The lock is recorded against the file system that holds the device node, hence st_dev and
      // not the device number in st_rdev.
      if (fsMajor == major(node.st_dev) && fsMinor == minor(node.st_dev) && inode == node.st_ino &&
          IsNumber(w[k - 1]))
        holders.push_back(ProcessText(root, w[k - 1]) + " holds a " + w[1] + " lock on it");
      // A line has one device word, so the search ends here whether it matched or not.
      break;
    }
  }
}

// Processes with devicePath among their open descriptors.
void OpenByHolders(const std::string& root, const std::string& devicePath,
                   std::vector<std::string>& holders) {
  // This program may have the port open itself, which is not worth reporting.
  const std::string self = std::to_string(getpid());
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator(root + "/proc", error)) {
    const std::string pid = process.path().filename();
    if (!IsNumber(pid) || pid == self) continue;
    std::error_code fdError;
    // A process whose descriptors may not be read, often one of another user, gives an empty loop
    // and is not listed.
    for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
      std::error_code linkError;
      // The link shows the resolved path of the opened file, without root, so devicePath must be
      // the device itself and not a link to it.
      if (fs::read_symlink(fd.path(), linkError) == devicePath) {
        holders.push_back(ProcessText(root, pid) + " has it open");
        // One line per process is enough, however many descriptors it has on the port.
        break;
      }
    }
  }
}

// The folder of the USB device above a tty's device in sysfs, "" for none.
fs::path UsbDeviceFolder(const std::string& root, fs::path device) {
  // Climbs from the tty's device towards the top of sysfs. The folder of a USB interface has no
  // idVendor, so the first folder with one is the USB device that carries the product details.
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
    // The resolved link has the form /sys/bus/BUS/drivers/NAME, so two levels above the driver is
    // its bus. With /sys/bus/platform/drivers/serial8250 the bus is "platform" and the result
    // "serial8250"; a driver on the serial core's bus is passed over and the climb goes on.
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
  // An entry without a type file passes, because only UART slots that report the unknown type are
  // to be left out.
  return !fs::exists(classEntry / "type", error) ||
         FirstLine(classEntry / "type") != UnknownUartType;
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
      port.UsbId = FirstLine(usb / "idVendor") + ":" + FirstLine(usb / "idProduct");
      port.Product = PrintableText(FirstLine(usb / "product"));  // the device's own words
    }
  }
  port.Access = AccessFor(node.st_mode, node.st_uid, node.st_gid, user);
  port.Holders = PortHolders(root, port.Path);
  return port;
}
}  // namespace

UserIdentity CurrentUser() {
  UserIdentity user;
  // The effective ids are taken, since they are what counts when a device is opened.
  user.Uid = geteuid();
  user.Gid = getegid();
  // The first call only asks for the number of groups. The second fills the list and the last
  // resize cuts it to what was really returned, or to nothing when the call fails with -1.
  const int count = getgroups(0, nullptr);
  if (count > 0) {
    user.Groups.resize(static_cast<size_t>(count));
    user.Groups.resize(static_cast<size_t>(std::max(getgroups(count, user.Groups.data()), 0)));
  }
  if (const passwd* p = getpwuid(user.Uid)) user.Name = p->pw_name;
  return user;
}

PortAccess AccessFor(mode_t mode, uid_t owner, gid_t group, const UserIdentity& user) {
  // A transfer both reads and writes, so one of the two bits alone does not count as access.
  const bool ownerMay = (mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
  const bool groupMay = (mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  const bool othersMay = (mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH);
  const bool inGroup = user.Gid == group || std::find(user.Groups.begin(), user.Groups.end(),
                                                      group) != user.Groups.end();
  const std::string modeText = ModeText(mode), groupText = "group " + GroupName(group);
  // Decided before the mode bits, which do not hold root back.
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
  const std::string why =
      "only user " + UserName(owner) + " and " + groupText + " may open it (mode " + modeText + ")";
  // When the group itself lacks the rights, joining it would not help, so no advice is given.
  if (!groupMay) return {false, why};
  // A user whose session has the group was answered above. Being listed in the database all the
  // same means that the membership is newer than the session.
  if (ListedInGroup(group, user.Name))
    return {false,
            why + "; you were added to " + groupText + " after this session began: log in again"};
  return {false, why + "; you are not in " + groupText + ": " + GroupHint};
}

// Gathers three independent kinds of evidence, so one process can appear more than once, for
// example for its lock file and for its open descriptor.
std::vector<std::string> PortHolders(const std::string& root, const std::string& devicePath) {
  std::vector<std::string> holders;
  LockFileHolders(root, fs::path(devicePath).filename(), holders);
  struct stat node {};
  // The lock table identifies files by inode, so this step needs the node and is left out when it
  // cannot be looked up; the other two work from the name.
  if (stat((root + devicePath).c_str(), &node) == 0) KernelLockHolders(root, node, holders);
  OpenByHolders(root, devicePath, holders);
  return holders;
}

// Follows links such as those in the by-id folder to the device, and gives the result without
// root. With a root of /tmp/x, a link that ends at /tmp/x/dev/ttyUSB0 gives "/dev/ttyUSB0". A path
// that does not resolve, or that leads out of root, comes back unchanged.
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
    // An entry in sysfs without a node in /dev cannot be opened by a program and is left out. The
    // node looked up here is handed on to Describe.
    if (!HasHardware(entry.path()) || stat((root + "/dev/" + name).c_str(), &node) != 0) continue;
    ports.push_back(Describe(root, entry.path(), node, user));
  }
  std::sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
    return NaturalLess(a.Name, b.Name);
  });
  return ports;
}
