// A grass tile: it sinks after the bird's first landing, holds the level's seed, and turns its cell
// to water when it has gone under.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class Animator;
class BoulderManager;
class EggManager;
class GameManager;
class GameObject;
class PlayerController;

class TileBehaviour : public Component {
public:
    float tileScale = 1;
    float tileScaleSpeed = 0.5f;
    int x = 0, y = 0;
    bool tileSunk = false;
    bool hasSeed = false;
    bool visited = false;
    bool seedReady = false;
    PlayerController* pc = nullptr;
    GameManager* gm = nullptr;
    EggManager* em = nullptr;
    BoulderManager* bm = nullptr;
    Animator* animator = nullptr;
    GameObject* ct = nullptr;

    void Awake() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    Sequence SinkTile();
    void ScaleTileModel();

    // The tile as a new attempt finds it: up at full size, not visited, holding a seed exactly when
    // the level has seeds.
    void ResetForAttempt(bool seeded);
    // The bird's first landing; on a level with seeds the seed shows when the bird leaves.
    void MarkVisited(bool seeded);
    // The seed comes up as the bird leaves the tile.
    void PopUpSeed();
    // The bird eats the seed; an egg put down on the tile takes it away before it has come up.
    void PickSeed();
    void LoseSeed();
    void SeedRippple();
};

}  // namespace nb
