// rz5270: reads, edits and writes the clone memory of the SB-R40.
#include "L_RPF3/platform/ncurses_terminal.h"
#include "RZ5270/startup.h"

int main(int argc, char** argv) {
  StartProgram(argc, argv, CursesTerminal);
}
