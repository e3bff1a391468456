// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unsaved_copy.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>

#include "base/text.h"
#include "core/archive.h"
#include "platform/signals.h"

namespace {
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
  std::string TimeoutLine;  // said when the archive does not answer in time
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

LineWriter& CouldNotKeep(LineWriter& line) {
  return line << "rz5270: unsaved changes could not be kept: ";
}

// Writes the copy of slot: the line saying where it went, or why not.
const char* WriteCopy(const UnsavedSlot& slot) {
  LineWriter line(Unsaved.Line, sizeof Unsaved.Line);
  if (Unsaved.Directory.empty()) {
    CouldNotKeep(line) << Unsaved.Problem.c_str() << "\n";
    return Unsaved.Line;
  }
  const char* directory = Unsaved.Directory.c_str();
  if (const int err = MakeArchiveFolders(directory); err != 0) {
    CouldNotKeep(line) << "cannot make the archive folder " << directory << ": ";
    PutError(line, err);
    line << "\n";
    return Unsaved.Line;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char path[PATH_MAX];
  bool created = false;
  const int err = SaveArchiveCopy(directory, now.tv_sec, slot.UtcOffset, ArchiveKind::Unsaved,
                                  slot.Text.data(), slot.Text.size(), path, sizeof path, created);
  if (err == 0) {
    line << "rz5270: unsaved changes to " << slot.File.c_str() << " kept in " << path << "\n";
  } else if (err == EEXIST && !created) {
    CouldNotKeep(line) << "no free name for a copy in " << directory << "\n";
  } else {
    CouldNotKeep(line) << (created ? "cannot write " : "cannot create ") << path << ": ";
    PutError(line, err);
    line << "\n";
  }
  return Unsaved.Line;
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
  Unsaved.TimeoutLine = "rz5270: unsaved changes could not be kept: the archive folder " +
                        place.Directory + " did not answer within a second\n";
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
  const char* line = WriteCopy(Unsaved.Slots[slot]);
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
