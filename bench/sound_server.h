// The sound server a benchmark plays through: its processes, as the
// benchmark scripts name them in GLYFALL_BENCH_SOUND_SERVER (process ids,
// comma-separated; bench/sound_servers.sh), and the CPU they have used.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

std::vector<pid_t> SoundServerProcesses();
// Every thread's time on a processor so far (schedstat), all processes together.
uint64_t ProcessesCpuNs(const std::vector<pid_t>& pids);
