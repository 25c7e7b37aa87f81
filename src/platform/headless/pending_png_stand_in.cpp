// Until the graphics library's screen writer is in the tree.
#include <string>

__attribute__((weak)) bool WriteScreenPng(const std::string&) { return false; }
