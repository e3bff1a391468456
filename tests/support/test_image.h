// SPDX-License-Identifier: GPL-3.0-or-later
// The image the codec, clone file and clone link tests work on, handed to
// the functions under test as any caller hands its own.
#pragma once

#include "core/radio_image.h"

extern ImageState Image;
