// The part of OpenAL Soft's extension header the mixer names, for the browser build, whose OpenAL
// (emscripten's, on Web Audio) ships none: ALC_SOFT_device_clock's types and its latency query. That
// OpenAL reports no such extension, so the mixer never calls it there.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>

#ifndef ALC_SOFT_device_clock
typedef int64_t ALCint64SOFT;
#define ALC_DEVICE_LATENCY_SOFT 0x1601
typedef void (*LPALCGETINTEGER64VSOFT)(ALCdevice* device, ALCenum pname, ALsizei size, ALCint64SOFT* values);
#endif
