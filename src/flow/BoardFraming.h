// What the camera must keep in sight of a freshly built board: the corners of every cell that is not
// open water, and the top of a log standing on it, so that a front end can frame the board for a
// screen of any shape while the level's own zoom stays its designer's choice.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace nb {

class GameManager;

// The points, in world space, of the board the manager holds now.
std::vector<Vec3> StandingCellCorners(const GameManager& gm);

// Hands them to the game camera, with the yaw its holder rests at.
void FrameBoardForScreens(GameManager& gm, float restYaw);

}  // namespace nb
