/*
 * Hands control to RunGlyfall, whose result becomes the exit status.
 */
#include "program/program.h"

int main() { return RunGlyfall(); }
