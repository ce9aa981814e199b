// A template is data plus a builder: its name and tag can be read before a copy is made, and the
// builder adds the children and components of each copy.
#pragma once

#include <functional>
#include <string>

namespace nb {

class GameObject;

struct Template {
    std::string name;
    std::string tag;
    std::function<void(GameObject&)> build;
};

}  // namespace nb
