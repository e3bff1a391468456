/*
 * Defines the version text from the macro RZ5270_VERSION at compile time.
 */
#include "L_RPF3/version.h"

const char ProgramVersion[] = RZ5270_VERSION;
