// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/clock.h"
#include "platform/services.h"

namespace {
// A transfer's progress is kept on one terminal line by overwriting it. Start stores the phase,
// total and start time that each later Records call turns into text with ProgressText, so it has
// to come first. Draw remembers in drawn_ how much is on the line, which lets a shorter text, or
// the empty one of Finish, blank out the rest.
constexpr int BarWidth = 24;

std::string Minutes(double seconds) {
  // 125.4 seconds round to 125 and give "2:05"; a negative time counts as 0.
  const long whole = std::lround(std::max(seconds, 0.0));
  const long s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}
}  // namespace

std::string ProgressText(const std::string& phase, int done, int total, double elapsedSeconds) {
  // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
  done = std::clamp(done, 0, std::max(total, 0));
  // Division rounds down, so the bar is full only at the end: 31 of 32 gives 31 * 24 / 32 = 23
  // marks.
  const int filled = total > 0 ? done * BarWidth / total : 0;
  std::string text = phase + "  [" + std::string(static_cast<size_t>(filled), '#') +
                     std::string(static_cast<size_t>(BarWidth - filled), '-') + "]  " +
                     std::to_string(done) + "/" + std::to_string(total);
  // The mean time per record so far times the records left: 12 of 32 after 4.8 seconds gives 0.4 *
  // 20 = 8, "0:08 left". No record done would divide by zero.
  if (done > 0 && done < total)
    text += "  " + Minutes(elapsedSeconds / done * (total - done)) + " left";
  return text;
}

ProgressBar::ProgressBar(int fd, bool quiet) : fd_(fd), shown_(!quiet && isatty(fd) == 1) {}

ProgressBar::~ProgressBar() {
  Finish();
}

void ProgressBar::Start(const std::string& phase, int total) {
  phase_ = phase;
  total_ = total;
  started_ = Services.Clock->Seconds();
  Records(0);
}

void ProgressBar::Records(int done) {
  if (shown_) Draw(ProgressText(phase_, done, total_, Services.Clock->Seconds() - started_));
}

void ProgressBar::Finish() {
  // With drawn_ at 0 a second Finish, such as the destructor's after an explicit one, writes
  // nothing over messages printed since.
  if (shown_ && drawn_ > 0) Draw("");
  drawn_ = 0;
}

void ProgressBar::Draw(const std::string& text) {
  // Blanks over the rest of a longer earlier text, then back to the start.
  std::string line = "\r" + text;
  if (drawn_ > text.size()) line += std::string(drawn_ - text.size(), ' ') + "\r";
  drawn_ = text.size();
  for (size_t done = 0; done < line.size();) {
    // write may take only part of the line; the next pass sends the rest.
    const ssize_t n = write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a bar that cannot be drawn is no failure
    done += static_cast<size_t>(n);
  }
}
