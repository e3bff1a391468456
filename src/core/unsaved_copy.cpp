// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unsaved_copy.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/text.h"
#include "core/archive.h"
#include "platform/signals.h"

namespace {
constexpr const char* CouldNotKeep = "rz5270: unsaved changes could not be kept: ";

// A published copy: the bytes, the file they are edits of and the UTC
// offset when they were published.
struct UnsavedSlot {
  std::string Text;
  std::string File;
  long UtcOffset = 0;
};

// The errors a copy can meet, their texts taken while strerror may still
// be called.
constexpr int KnownErrors[] = {EACCES, EPERM,  EROFS,        ENOSPC, EDQUOT, ENOTDIR,
                               ENOENT, ELOOP,  ENAMETOOLONG, EIO,    EEXIST, EMFILE,
                               ENFILE, ENOMEM, EFBIG,        EISDIR, EINTR};
constexpr size_t KnownErrorCount = sizeof KnownErrors / sizeof KnownErrors[0];

struct UnsavedState {
  volatile sig_atomic_t Prepared = 0;
  volatile sig_atomic_t Kept = 0;  // the copy has been tried: never twice
  bool Off = false;
  std::string Directory;  // "" when there is none: Problem says why
  std::string Problem;
  std::string Baseline;
  // Two slots: a new text goes into the one a handler cannot be reading,
  // then Current names it (-1 when nothing is unsaved).
  UnsavedSlot Slots[2];
  volatile sig_atomic_t Current = -1;
  std::string ErrorTexts[KnownErrorCount];
  // Why no copy was kept when the archive did not answer in time, and the
  // line the end of the program says then.
  std::string TimeoutReason, TimeoutLine;
  char Reason[PATH_MAX + 256] = {};
  char Line[2 * PATH_MAX + 256] = {};
};
UnsavedState Unsaved;

// Appends to a fixed buffer, cutting what does not fit.
class LineWriter {
 public:
  explicit LineWriter(char* out, size_t size) : out_(out), size_(size) { out_[0] = '\0'; }
  LineWriter& operator<<(const char* text) {
    while (*text && length_ + 1 < size_) out_[length_++] = *text++;
    out_[length_] = '\0';
    return *this;
  }
  // A non-negative number in decimal.
  LineWriter& operator<<(int number) {
    char digits[16];
    char* first = digits + sizeof digits - 1;
    *first = '\0';
    do *--first = static_cast<char>('0' + number % 10);
    while ((number /= 10) > 0 && first > digits);
    return *this << first;
  }

 private:
  char* out_;
  size_t size_;
  size_t length_ = 0;
};

// Says why err happened, in the words strerror gave for it at start-up.
void PutError(LineWriter& line, int err) {
  for (size_t i = 0; i < KnownErrorCount; ++i)
    if (KnownErrors[i] == err) {
      line << Unsaved.ErrorTexts[i].c_str();
      return;
    }
  line << "error " << err;
}

// Writes the copy of slot into directory (or, when there is none, says
// problem): true with the copy's path in path, false with why not in reason.
bool WriteCopy(const UnsavedSlot& slot, const char* directory, const char* problem, char* path,
               size_t pathSize, LineWriter& reason) {
  if (!*directory) {
    reason << problem;
    return false;
  }
  if (const int err = MakeArchiveFolders(directory); err != 0) {
    reason << "cannot make the archive folder " << directory << ": ";
    PutError(reason, err);
    return false;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  bool created = false;
  const int err = SaveArchiveCopy(directory, now.tv_sec, slot.UtcOffset, ArchiveKind::Unsaved,
                                  slot.Text.data(), slot.Text.size(), path, pathSize, created);
  if (err == 0) return true;
  if (err == EEXIST && !created) {
    reason << "no free name for a copy in " << directory;
  } else {
    reason << (created ? "cannot write " : "cannot create ") << path << ": ";
    PutError(reason, err);
  }
  return false;
}

// Writes the copy of slot as the program ends: the line saying where it
// went, or why not.
const char* WriteLastCopy(const UnsavedSlot& slot) {
  LineWriter reason(Unsaved.Reason, sizeof Unsaved.Reason);
  char path[PATH_MAX];
  LineWriter line(Unsaved.Line, sizeof Unsaved.Line);
  if (WriteCopy(slot, Unsaved.Directory.c_str(), Unsaved.Problem.c_str(), path, sizeof path,
                reason))
    line << "rz5270: unsaved changes to " << slot.File.c_str() << " kept in " << path << "\n";
  else
    line << CouldNotKeep << Unsaved.Reason << "\n";
  return Unsaved.Line;
}

// A copy written while the program goes on, by a thread of its own so that
// a file system that hangs holds up the program for a second at most. The
// thread owns what it writes: it may outlive the wait.
struct CopyJob {
  UnsavedSlot Slot;
  std::string Directory, Problem;
  char Path[PATH_MAX] = {};
  char Reason[PATH_MAX + 256] = {};
  bool Kept = false, Done = false;
  std::mutex Lock;
  std::condition_variable Finished;
};

void RunCopyJob(const std::shared_ptr<CopyJob>& job) {
  LineWriter reason(job->Reason, sizeof job->Reason);
  const bool kept = WriteCopy(job->Slot, job->Directory.c_str(), job->Problem.c_str(), job->Path,
                              sizeof job->Path, reason);
  const std::lock_guard<std::mutex> lock(job->Lock);
  job->Kept = kept;
  job->Done = true;
  job->Finished.notify_one();
}

// Starts the job's thread with every signal blocked in it, so that the
// program's handlers always run on the thread that took the terminal.
std::string StartCopyJob(const std::shared_ptr<CopyJob>& job) {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  std::string problem;
  try {
    std::thread(RunCopyJob, job).detach();
  } catch (const std::system_error& e) {
    problem = e.what();
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return problem;
}

// Makes slot the published one; the handler sees either slot whole.
void Publish(int slot) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Unsaved.Current = slot;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}
}  // namespace

void PrepareUnsavedCopy(const ArchivePlace& place) {
  Unsaved.Prepared = 0;
  Publish(-1);
  Unsaved.Kept = 0;
  Unsaved.Off = place.Off;
  Unsaved.Directory = place.Directory;
  Unsaved.Problem = place.Problem;
  Unsaved.Baseline.clear();
  for (size_t i = 0; i < KnownErrorCount; ++i)
    Unsaved.ErrorTexts[i] = std::strerror(KnownErrors[i]);
  Unsaved.TimeoutReason =
      "the archive folder " + place.Directory + " did not answer within a second";
  Unsaved.TimeoutLine = CouldNotKeep + Unsaved.TimeoutReason + "\n";
  Unsaved.Prepared = 1;
}

void TakeUnsavedBaseline(const std::string& finishedText) {
  Publish(-1);
  Unsaved.Baseline = finishedText;
}

void PublishUnsavedText(const std::string& finishedText, const std::string& file) {
  if (finishedText == Unsaved.Baseline) {
    Publish(-1);
    return;
  }
  const int slot = Unsaved.Current == 0 ? 1 : 0;
  UnsavedSlot& next = Unsaved.Slots[slot];
  next.Text = finishedText;
  // A name picked from a folder may hold any byte; the line shows it safely.
  next.File = PrintableText(file);
  // Taken at each change, so that a long session keeps up with summer time.
  next.UtcOffset = UtcOffsetAt(std::time(nullptr));
  Publish(slot);
}

bool HasUnsavedChanges() {
  return Unsaved.Current >= 0;
}

namespace {
// The copy of what is unsaved, once; "" when there is nothing to keep.
const char* KeepOnce() {
  if (Unsaved.Kept) return "";
  Unsaved.Kept = 1;
  const int slot = Unsaved.Current;
  if (slot < 0 || Unsaved.Off) return "";
  StartAlarmBound(Unsaved.TimeoutLine.c_str());
  const char* line = WriteLastCopy(Unsaved.Slots[slot]);
  EndAlarmBound();
  return line;
}
}  // namespace

const char* KeepUnsavedCopy() {
  if (!Unsaved.Prepared) return "";
  // Held from before the copy is taken, so that no crash finds it taken
  // and not yet written.
  const sigset_t mask = HoldCrashSignals();
  const char* line = KeepOnce();
  PutBackSignalMask(mask);
  return line;
}

std::string KeepUnsavedCopyNow() {
  const int slot = Unsaved.Current;
  if (!Unsaved.Prepared || Unsaved.Off || slot < 0) return "";
  auto job = std::make_shared<CopyJob>();
  job->Slot = Unsaved.Slots[slot];
  job->Directory = Unsaved.Directory;
  job->Problem = Unsaved.Problem;
  if (const std::string problem = StartCopyJob(job); !problem.empty())
    return "cannot start writing the copy: " + problem;
  std::unique_lock<std::mutex> lock(job->Lock);
  if (!job->Finished.wait_for(lock, std::chrono::seconds(1), [&] { return job->Done; }))
    return Unsaved.TimeoutReason;
  return job->Kept ? "" : job->Reason;
}

const std::string& UnsavedBaseline() {
  return Unsaved.Baseline;
}
