#include "L_RPF3/dos_shell.h"

#include "L_RPF3/platform/shell.h"

// Placeholder until directories and screen set-up are in.
void DosShell() {}
