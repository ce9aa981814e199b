// The game fixture with the steps the pieces' tests share: a hop that waits for the landing, and
// the state of one egg slot.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flow/GameManager.h"
#include "pieces/EggBehaviour.h"
#include "pieces/EggManager.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"

namespace nb {

// Names a table's cases after their `name` member.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& c) const {
        return c.param.name;
    }
};

class PieceFixture : public GameFixture {
protected:
    // One step in a direction of the screen (the camera at its home turn), then frames until the
    // bird has landed.
    void Step(Action direction) {
        Press({direction});
        RunUntil([this] { return !pc().moving && !pc().dashing; }, 120);
    }
    void Steps(std::span<const Action> directions) {
        for (const Action d : directions) Step(d);
    }
    void Steps(std::initializer_list<Action> directions) {
        Steps(std::span<const Action>(directions.begin(), directions.size()));
    }

    EggBehaviour& Egg(int slot) { return *em().eggBe[static_cast<size_t>(slot)]; }
    GameObject& EggObject(int slot) { return *em().eggs[static_cast<size_t>(slot)]; }

    // Whether a clip was among the sounds played since the last call.
    static bool Played(const std::vector<std::string>& sounds, std::string_view clip) {
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }
};

}  // namespace nb
