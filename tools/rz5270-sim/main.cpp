// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-sim: a simulated SB-R40 transceiver for trying the program and for
// tests. It opens a pseudo-terminal, prints the path of its serial end and
// then plays the transceiver on its other end until it is stopped. After the
// path it writes to the terminal only with --verbose: it is often started in
// the background of the terminal the program's screen is on.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/version.h"
#include "core/clone_file.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "tools/rz5270-sim/transceiver.h"

namespace {
const char Usage[] =
    "usage: rz5270-sim [options] [memory.RPF]\n"
    "  Plays an SB-R40 on a pseudo-terminal whose path it prints first.\n"
    "  Its memory comes from the clone file, or is all zeros.\n"
    "  --save FILE        store the memory in FILE after each complete write\n"
    "  --verbose          report each event (stored, refused ...) on the terminal\n"
    "  --log FILE         append events and errors after the path to FILE\n"
    "  --version          print the version\n"
    "  --pace             send at the wire rate of 1200 baud 8N1\n"
    "  --silent           never answer a read request (the echo stays)\n"
    "  --no-echo          the cable echoes nothing\n"
    "  --echo-frames K    the cable echoes only the first K frames\n"
    "  --stop-after K     a read answer stops after K records, without end\n"
    "  --end-after K      a read answer sends end of data after K records\n"
    "  --bad-checksum K   record K of a read answer has a wrong checksum\n"
    "  --skip K           record K is left out of a read answer\n"
    "  --noise            noise bytes before every frame sent\n"
    "  --single-fe        frames sent start with one 0xFE\n"
    "  --hang-up-after K  the line hangs up after K records of a read answer\n"
    "  --store-wrong A    a write stores the byte for address A (0-511) wrongly\n";

// Seconds per byte at 1200 baud, 8N1: a start bit, 8 data bits, a stop bit.
constexpr double ByteSeconds = 10.0 / 1200.0;

// Where messages go. Until the path is printed an error goes to standard
// error; after it the terminal may hold the program's screen, so events and
// errors go to the log file, and to the terminal only with --verbose.
struct Output {
  bool Verbose = false;
  FILE* Log = nullptr;
  bool PathShown = false;
};
Output Out;

void Append(FILE* to, const std::string& line) {
  if (!to) return;
  std::fprintf(to, "%s\n", line.c_str());
  std::fflush(to);
}

// An event of the link ("stored", "refused: ..."): standard output with
// --verbose, which the tests read.
void Say(const std::string& event) {
  if (Out.Verbose) Append(stdout, event);
  Append(Out.Log, event);
}

void Complain(const std::string& message) {
  const std::string line = "rz5270-sim: " + message;
  if (!Out.PathShown || Out.Verbose) Append(stderr, line);
  Append(Out.Log, line);
}

[[noreturn]] void Fail(const std::string& message) {
  Complain(message);
  std::exit(2);
}

int Count(const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0 || value > 1000)
    Fail(std::string("bad count: ") + text);
  return static_cast<int>(value);
}

SimOptions ParseOptions(int argc, char** argv, std::string& memoryFile) {
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--save")
      o.SaveFile = next();
    else if (a == "--verbose")
      Out.Verbose = true;
    else if (a == "--log") {
      const char* name = next();
      Out.Log = std::fopen(name, "ae");
      if (!Out.Log) Fail(std::string("cannot open ") + name + ": " + std::strerror(errno));
    } else if (a == "--version") {
      std::fputs(VersionText("rz5270-sim").c_str(), stdout);
      std::exit(0);
    } else if (a == "--pace")
      o.Pace = true;
    else if (a == "--silent")
      o.Silent = true;
    else if (a == "--no-echo")
      o.NoEcho = true;
    else if (a == "--echo-frames")
      o.EchoFrames = Count(next());
    else if (a == "--stop-after")
      o.StopAfter = Count(next());
    else if (a == "--end-after")
      o.EndAfter = Count(next());
    else if (a == "--bad-checksum")
      o.BadChecksum = Count(next());
    else if (a == "--skip")
      o.Skip = Count(next());
    else if (a == "--noise")
      o.Noise = true;
    else if (a == "--single-fe")
      o.SingleFe = true;
    else if (a == "--hang-up-after")
      o.HangUpAfter = Count(next());
    else if (a == "--store-wrong")
      o.StoreWrong = Count(next());
    else if (a == "--help" || a == "-h") {
      std::fputs(Usage, stdout);
      std::exit(0);
    } else if (a.starts_with("-") || !memoryFile.empty()) {
      std::fputs(Usage, stderr);
      std::exit(2);
    } else {
      memoryFile = a;
    }
  }
  return o;
}

double Now() {
  return Services.Clock->Seconds();
}

timespec Span(double seconds) {
  if (seconds < 0) seconds = 0;
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
  return t;
}

void MakeRaw(int fd) {
  termios line{};
  if (tcgetattr(fd, &line) != 0) return;
  cfmakeraw(&line);
  tcsetattr(fd, TCSANOW, &line);
}

// The line: what waits to be sent, and when its next byte is on the wire.
struct Line {
  int Master = -1;
  int Slave = -1;  // held open so the line stays up between the program's opens
  std::string Queue;
  long HangUpIn = -1;  // bytes of Queue still to go before the line hangs up
  double NextDue = 0;  // paced: when the next byte has crossed the wire
  double FreeAt = 0;   // paced: when the last byte sent had crossed it
};

void Enqueue(Line& line, const SimReply& reply, bool pace) {
  if (reply.Bytes.empty()) return;
  if (line.Queue.empty() && pace) line.NextDue = std::max(line.FreeAt, Now()) + ByteSeconds;
  if (reply.HangUpAt >= 0 && line.HangUpIn < 0)
    line.HangUpIn = static_cast<long>(line.Queue.size()) + reply.HangUpAt;
  line.Queue += reply.Bytes;
}

void HangUp(Line& line) {
  Say("hung up");
  close(line.Master);
  close(line.Slave);
  // The program sees the line gone; the simulator has nothing more to do.
  pause();
  std::exit(0);
}

// Sends what is due: everything unpaced, the bytes whose time has come paced.
void Flush(Line& line, bool pace) {
  while (!line.Queue.empty()) {
    if (pace && Now() < line.NextDue) return;
    size_t n = pace ? 1 : line.Queue.size();
    if (line.HangUpIn >= 0) n = std::min(n, static_cast<size_t>(line.HangUpIn));
    if (n == 0) HangUp(line);
    ssize_t sent = write(line.Master, line.Queue.data(), n);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EINTR) return;
      Fail(std::string("write: ") + std::strerror(errno));
    }
    line.Queue.erase(0, static_cast<size_t>(sent));
    if (line.HangUpIn >= 0) line.HangUpIn -= sent;
    if (pace) {
      line.FreeAt = line.NextDue + ByteSeconds * static_cast<double>(sent - 1);
      line.NextDue = line.FreeAt + ByteSeconds;
    }
  }
  if (line.HangUpIn == 0) HangUp(line);
}

void Report(const SimState& sim, const SimReply& reply) {
  if (!reply.Complaint.empty()) Say("refused: " + reply.Complaint);
  if (reply.Stored) {
    if (!sim.Options.SaveFile.empty() &&
        SaveCloneFile(sim.Memory, sim.Options.SaveFile, ModelCode, ModelRevision) != 0)
      Complain("cannot save " + sim.Options.SaveFile + ": error " +
               std::to_string(Errors.LastError));
    Say("stored");
  }
}

// The memory from the clone file. A file that does not exist leaves it all
// zeros, as a new radio's would be, so the first try needs no file; one that
// cannot be read is an error.
void LoadMemory(ImageState& memory, const std::string& memoryFile) {
  if (memoryFile.empty()) return;
  if (LoadCloneFile(memory, memoryFile, ModelCode, ModelRevision) == 0) return;
  if (Errors.LastError != ErrorNumber::FileNotFound)
    Fail("cannot load " + memoryFile + ": error " + std::to_string(Errors.LastError));
  Complain(memoryFile + " does not exist: the memory is all zeros");
}
}  // namespace

int main(int argc, char** argv) {
  std::string memoryFile;
  SimState sim;
  sim.Options = ParseOptions(argc, argv, memoryFile);
  LoadMemory(sim.Memory, memoryFile);

  Line line;
  line.Master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (line.Master < 0 || grantpt(line.Master) != 0 || unlockpt(line.Master) != 0)
    Fail(std::string("no pseudo-terminal: ") + std::strerror(errno));
  const char* path = ptsname(line.Master);
  if (!path) Fail("no pseudo-terminal name");
  line.Slave = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (line.Slave < 0) Fail(std::string("cannot open ") + path);
  MakeRaw(line.Slave);
  signal(SIGPIPE, SIG_IGN);
  Append(stdout, path);
  Out.PathShown = true;

  bool pace = sim.Options.Pace;
  for (;;) {
    pollfd fd{line.Master, POLLIN, 0};
    if (!line.Queue.empty() && !pace) fd.events |= POLLOUT;
    timespec limit{};
    timespec* wait = nullptr;
    if (!line.Queue.empty() && pace) {
      limit = Span(line.NextDue - Now());
      wait = &limit;
    }
    if (ppoll(&fd, 1, wait, nullptr) < 0 && errno != EINTR) Fail("poll failed");
    if (fd.revents & POLLIN) {
      char buffer[1024];
      ssize_t n = read(line.Master, buffer, sizeof buffer);
      if (n > 0) {
        SimReply reply = SimHear(sim, std::string(buffer, static_cast<size_t>(n)));
        Enqueue(line, reply, pace);
        Report(sim, reply);
      }
    }
    Flush(line, pace);
  }
}
