// Standard error, caught while it lives: for tests of what a component says when a file cannot be
// read or written.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace nb {

class CaptureErrors {
public:
    CaptureErrors() : old(std::cerr.rdbuf(text.rdbuf())) {}
    ~CaptureErrors() { std::cerr.rdbuf(old); }
    CaptureErrors(const CaptureErrors&) = delete;
    CaptureErrors& operator=(const CaptureErrors&) = delete;
    std::string Text() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* old;
};

}  // namespace nb
