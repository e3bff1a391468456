#include "base/version.h"

const char ProgramVersion[] = RZ5270_VERSION;
