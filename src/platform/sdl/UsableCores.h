// How many cores this process may run on: on Linux its affinity mask (taskset, a container's share),
// which the machine's count of cores does not see. The CPU renderer's pool and the choice of threads
// for Mesa's software GL both start from it.
#pragma once

namespace nb::sdl {

// At least 1.
int UsableCores();

}  // namespace nb::sdl
