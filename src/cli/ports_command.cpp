// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli ports: the serial devices, whether this user may open each,
// who holds a busy one, and which devices the ports 1 and 2 name.
#include <cstdlib>
#include <ostream>

#include "cli/cli.h"
#include "cli/port_survey.h"
#include "core/serial_port.h"

namespace {
// Each device gets a block of lines from Describe, then each clone port one line from
// DescribeClonePorts. RunPorts takes a single survey and hands it with its root to both. Clone
// port paths are led to their device through DeviceBehind below that same root before they are
// compared with a surveyed Path; with another root the two would not match. With --paths the bare
// paths are the whole output.
constexpr int ClonePorts[] = {1, 2};

std::string PortVariable(int port) {
  return "RZ5270_COM" + std::to_string(port);
}

// "port 1" when RZ5270_COM1 (or its default) names this device.
std::string PortMarks(const std::string& root, const SerialPortInfo& info) {
  std::string marks;
  // Both ports may lead to one device, which gives "  (port 1, port 2)". The opening bracket comes
  // with the first match, so text in marks also means that a bracket is left to close.
  for (int port : ClonePorts)
    if (DeviceBehind(root, PortDevicePath(port)) == info.Path)
      marks += (marks.empty() ? "  (port " : ", port ") + std::to_string(port);
  return marks.empty() ? "" : marks + ")";
}

void Describe(std::ostream& out, const std::string& root, const SerialPortInfo& port) {
  out << port.Path << PortMarks(root, port) << "\n";
  for (const std::string& name : port.ById) out << "  by-id   " << name << "\n";
  // The product name has no line of its own: a device without a USB id shows neither.
  if (!port.UsbId.empty())
    out << "  usb     " << port.UsbId << (port.Product.empty() ? "" : " " + port.Product) << "\n";
  if (!port.Driver.empty()) out << "  driver  " << port.Driver << "\n";
  out << "  access  " << (port.Access.Allowed ? "yes, " : "no: ") << port.Access.Why << "\n";
  for (const std::string& holder : port.Holders) out << "  busy    " << holder << "\n";
}

// The devices the two clone ports name, and whether they are among those
// listed.
void DescribeClonePorts(std::ostream& out, const std::string& root,
                        const std::vector<SerialPortInfo>& ports) {
  for (int port : ClonePorts) {
    const std::string variable = PortVariable(port), path = PortDevicePath(port);
    const char* set = std::getenv(variable.c_str());
    // The port may be set to a by-id name while the survey lists /dev/tty... nodes, so the
    // resolved device is compared and the path as set is printed.
    const std::string device = DeviceBehind(root, path);
    bool listed = false;
    for (const SerialPortInfo& info : ports) listed = listed || info.Path == device;
    // A variable that is set but empty is told as the default, like one that is not set.
    out << "port " << port << " is " << path
        << (set && *set ? " (" + variable + ")" : " (the default; set " + variable + ")")
        << (listed ? "" : ": not a serial port listed here") << "\n";
  }
}

int RunPorts(CommandContext& context) {
  const std::string root = SystemRoot();
  const std::vector<SerialPortInfo> ports = SurveyPorts(root, CurrentUser());
  // This comes before the hint and the blank line, so a script reading the paths gets no lines at
  // all when there are no ports, and still ExitStatus::Ok.
  if (context.Options.Has("paths")) {
    for (const SerialPortInfo& port : ports) context.Out << port.Path << "\n";
    return ExitStatus::Ok;
  }
  if (ports.empty())
    context.Out << "no serial ports found\n"
                << "  Plug in the clone cable's USB serial adapter; it then shows as\n"
                << "  /dev/ttyUSB0 or /dev/ttyACM0, and `dmesg` names what the kernel saw.\n";
  for (const SerialPortInfo& port : ports) Describe(context.Out, root, port);
  context.Out << "\n";
  DescribeClonePorts(context.Out, root, ports);
  return ExitStatus::Ok;
}
}  // namespace

const CliCommand PortsCommand{
    "ports",
    "",
    0,
    0,
    "list the serial ports, whether you may open each, and who holds a busy one",
    {{"paths", 0, false, "print only the device paths, one per line"}},
    RunPorts};
