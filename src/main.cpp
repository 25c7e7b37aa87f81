#include "gameplay/program.h"

int main() { return RunGlyfall(); }
