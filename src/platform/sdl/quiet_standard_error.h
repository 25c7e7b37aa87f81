// Standard error sent nowhere for a while: the libraries beneath SDL print
// their own complaints while SDL looks for a display or a sound device.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

struct QuietStandardError {
  QuietStandardError() {
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  int saved = -1;
};
