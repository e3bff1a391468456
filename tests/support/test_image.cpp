// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_image.h"

// Holds one image for the tests using it; changes outlast a test.
ImageState Image = StandardImage();
