// Haptic feedback: four kinds of pulse and a global switch that silences them all.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

enum class HapticKind : uint8_t { Medium, Heavy, Default, Warning };
std::string_view HapticName(HapticKind kind);

class Haptics {
public:
    virtual ~Haptics() = default;
    void Pulse(HapticKind kind) {
        if (enabled) Deliver(kind);
    }
    void SetEnabled(bool value) { enabled = value; }
    bool Enabled() const { return enabled; }

protected:
    virtual void Deliver(HapticKind kind) = 0;

private:
    bool enabled = true;
};

}  // namespace nb
