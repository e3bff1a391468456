// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the derived records and fixed values the transceiver expects,
// just before the image is saved or cloned to the transceiver.
#pragma once

#include "core/radio_image.h"

// Idempotent: a second call leaves the image as the first one did.
void FinishImage(ImageState& image);
