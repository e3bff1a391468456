#include "RZ5270/screen_print.h"

#include "L_RPF3/program_state.h"

// Placeholder until the sheet layouts are in.
int PrintScreen() {
  Program.LastError = 0;
  return 0;
}
