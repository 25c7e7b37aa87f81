// Full-screen run-length encoded pictures (".pic").
#pragma once

#include <string_view>

void LoadPicture(std::string_view name);
