// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar of a transfer: the phase, records done of all and the
// time left, on one line of standard error that is redrawn in place. It is
// shown only on a terminal, so logs and pipes get nothing, and -q silences it.
#pragma once

#include <string>

// The bar's text: "reading  [############------------]  12/32  0:08 left";
// the time left is shown once a record is done.
std::string ProgressText(const std::string& phase, int done, int total, double elapsedSeconds);

class ProgressBar {
 public:
  // Draws on fd when it is a terminal and quiet is false.
  ProgressBar(int fd, bool quiet);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  bool Shown() const { return shown_; }
  // Starts a phase ("reading", "writing") of total records.
  void Start(const std::string& phase, int total);
  void Records(int done);
  // Clears the line, so that messages after it start on a clean line.
  void Finish();

 private:
  void Draw(const std::string& text);

  int fd_;
  bool shown_;
  std::string phase_;
  int total_ = 0;
  double started_ = 0;
  size_t drawn_ = 0;  // length of the text on the line now
};
