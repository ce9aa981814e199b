// Looking hooks up by name, and the choice between the game scene and the idle scene.
#include "app/SceneHooks.h"

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace nb {

void RunContext::Frame() {
    platform.Step(scene);
}

const OptionHook* SceneHooks::FindOption(const std::string& name) const {
    for (const OptionHook& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

const ScriptCommandHook* SceneHooks::FindCommand(const std::string& name) const {
    for (const ScriptCommandHook& command : commands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

SceneHooks DefaultSceneHooks() {
    // The build defines NB_HAS_GAME_HOOKS when app/GameHooks.cpp is in the tree.
#if defined(NB_HAS_GAME_HOOKS)
    return GameHooks();
#else
    return IdleHooks();
#endif
}

}  // namespace nb
