// Sound the front end plays by clip name: mono samples made in code by the game's sounds.
#pragma once

#include <vector>

namespace nb {

struct SampleData {
    int sampleRate = 44100;
    std::vector<float> samples;  // -1 to 1
};

}  // namespace nb
