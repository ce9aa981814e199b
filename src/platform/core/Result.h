// The value-or-error type of every boundary: files, level text, scripts, command lines.
// Inside the game, operations follow the game's convention and report nothing.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace nb {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : content(std::move(value)) {}
    Result(Error error) : content(std::move(error)) {}

    bool Ok() const { return content.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(content); }
    const T& Value() const& { return std::get<0>(content); }
    T&& Value() && { return std::get<0>(std::move(content)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const std::string& ErrorMessage() const { return std::get<1>(content).message; }
    const Error& GetError() const { return std::get<1>(content); }

private:
    std::variant<T, Error> content;
};

// For operations that give nothing back but may fail.
struct Done {};
using Status = Result<Done>;
inline Status Success() {
    return Done{};
}

}  // namespace nb
