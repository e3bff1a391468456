// The project's version, as every program prints it for --version.
#pragma once

extern const char ProgramVersion[];
