// Whether this build can start threads, and the launch policy for work that would rather run on one:
// a build without them (the browser's, without shared memory) runs such work on the caller's thread
// when its result is asked for.
#pragma once

#include <future>

namespace nb {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool ThreadsAvailable = false;
#else
inline constexpr bool ThreadsAvailable = true;
#endif

// Where no thread can be started, std::async with `async` in its policy aborts instead of falling
// back, so the policy leaves it out there.
constexpr std::launch BackgroundLaunch() {
    return ThreadsAvailable ? std::launch::async | std::launch::deferred : std::launch::deferred;
}

}  // namespace nb
