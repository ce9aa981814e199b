// The records of the interop tests with the reference writer, built here exactly as
// tests/persistence/mono/Interop.cs builds them, case by case under the same names.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "persistence/RecordCodec.h"

namespace nb {

struct InteropCase {
    std::string name;  // the file is NAME.dat
    AnyRecord record;
};

std::vector<InteropCase> InteropCases();

// Test names and messages show a case by its name.
inline void PrintTo(const InteropCase& c, std::ostream* out) {
    *out << c.name;
}

// The first member in which two records differ ("levelInfo[3].percent: 0x7fc00000 != 0xffc00000"), or
// "" when they are the same; floats are compared bit for bit, so a NaN equals only the same NaN.
std::string FirstDifference(const AnyRecord& expected, const AnyRecord& found);

// Where the build puts the reference files that Mono's BinaryFormatter wrote for these cases.
std::string MonoReferenceDir();

}  // namespace nb
