// The component of a type on an object, for tests that look into the scene they built.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"

namespace nb {

// The object's component of that type (an Image unless named); a missing one fails the test and
// ends the test program, as a fault of the scene.
template <class T = Image>
T& Get(const GameObject& obj) {
    T* component = obj.GetComponent<T>();
    if (component == nullptr) {
        ADD_FAILURE() << obj.name << " has no such component";
        std::abort();
    }
    return *component;
}

}  // namespace nb
