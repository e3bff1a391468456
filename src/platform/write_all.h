// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the whole of a text to a descriptor, whatever the system takes
// per call.
#pragma once

#include <functional>
#include <string_view>

// Writes all of bytes to fd, again after a signal. When a descriptor opened
// without waiting takes nothing more, writable() is called to wait until it
// does; it returns false to give up, and then EAGAIN is returned (without
// writable, at once). 0 or the system's error code. Without writable it
// calls nothing but write, so a signal handler may use it.
int WriteAll(int fd, std::string_view bytes, const std::function<bool()>& writable = {});
