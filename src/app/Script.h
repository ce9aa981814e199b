// The headless runner's script: one command a line, '#' starts a comment.
//   wait N            run N frames
//   press ACTION...   those actions are pressed down in the next frame, then that frame runs
//   ui COMMAND...     menu navigation (Up Down Left Right Submit Cancel) in the next frame, then it runs
//   type "TEXT"       TEXT is typed in the next frame, then that frame runs; in the quotes \" is a
//                     quote, \\ a backslash and \b a Backspace press
//   gamepads N        the number of gamepads assigned to player 0 from now on
//   dump FILE         write the state JSON to FILE now
// and the commands of the scene hooks. The whole script is read and checked before the first frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Result.h"

namespace nb {

struct SceneHooks;
struct ScriptCommandHook;

enum class CommandKind : uint8_t { Wait, Press, Ui, Type, Gamepads, Dump, Hook };

struct ScriptCommand {
    int line = 0;  // 1-based line of the script
    CommandKind kind = CommandKind::Wait;
    int count = 0;                            // Wait: frames; Gamepads: gamepads
    std::vector<Action> actions;              // Press
    std::vector<UiCommand> ui;                // Ui
    std::string file;                         // Dump
    std::string text;                         // Type: UTF-8, Input::Backspace for a Backspace
    const ScriptCommandHook* hook = nullptr;  // Hook: points into the SceneHooks given to ParseScript
    std::vector<std::string> args;            // Hook: the words after the command's name
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Reads a whole script; the first bad line gives "line N: what is wrong".
Result<Script> ParseScript(std::string_view text, const SceneHooks& hooks);

std::string_view UiCommandName(UiCommand command);

}  // namespace nb
