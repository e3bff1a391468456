// SPDX-License-Identifier: GPL-3.0-or-later
// Where the image changes, what the unsaved copy needs: the image finished
// as File / Save would write it, rendered without changing the image.
#pragma once

#include <string>

#include "core/radio_image.h"

// The bytes File / Save would write now: the clone file of the image
// finished, the image itself left as it is.
std::string FinishedCloneFileText(const ImageState& image);

// The image was just loaded, saved, read from or written to the radio:
// nothing is unsaved.
void MarkImageKept(const ImageState& image);
// The image may have changed: the copy to keep follows it, naming file.
void NoteImageChanged(const ImageState& image, const std::string& file);
