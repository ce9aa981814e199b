// The bird: reads the player's commands once per frame, turns the camera, hops and dashes over the
// grid, and applies the landing rules, including the scoring at the nest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace nb {

class Animator;
class BoulderManager;
class EggManager;
class GameManager;
class GameObject;
class ItemManager;
class MeshRenderer;
class UiManager;

class PlayerController : public Component {
public:
    // From this count up the seeds are unlimited: never spent, never added to, and shown as "+".
    static constexpr int UnlimitedSeeds = 99;

    int startX = 0, startY = 0;
    int x = 0, y = 0;
    int oldX = 0, oldY = 0;
    int oldSeedCount = 0;
    int midDashX = 0, midDashY = 0, dashX = 0, dashY = 0;
    bool playerDead = false;
    bool moving = false;
    bool movingParts = false;
    bool hasEgg = false;
    bool movingOnXAxis = false;
    bool inside = false;
    bool dashing = false;
    bool pecking = false;
    int bonusCounter = 0;
    int itemsCounter = 0;
    int seeds = 0;
    Vec3 startPos, targetPos;

    GameManager* gm = nullptr;
    GameObject* playerModelTrans = nullptr;
    Animator* animator = nullptr;
    Animator* accessAnimator = nullptr;
    MeshRenderer* playerEggRenderer = nullptr;
    MeshRenderer* playerFakeEggRenderer = nullptr;
    EggManager* em = nullptr;
    ItemManager* im = nullptr;
    UiManager* um = nullptr;
    BoulderManager* bm = nullptr;

    SequenceHandle nextLevelCo, rotCamCo, moveCo, dashCo;

    int inputRotationIndex = 0;
    float camRotation = 315;
    float camRotStep = 90;
    float camRotSpeed = 10;

    void Awake() override;
    void Update() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    // Commands and the camera.
    void GetInput();
    void WASD(int i);
    // The restart command's work, and whether the command would be taken now (the bird still, a
    // game in play, no menu open, not drowning).
    void Restart();
    bool CanRestart() const;
    void RotateCamRight();
    void RotateCamLeft();
    Sequence RotateCamera(float targetAngle);
    void ToggleTinyCrownOfLegend();

    // Hop and dash.
    void CheckDashTargetTile();
    void MovingOrDashing();
    Sequence MovePlayer();
    Sequence DashPlayer();
    void Peck();
    void StopMovementSequences();

    // Landing rules and scoring.
    void FloorCollisionCheck(int cellX, int cellY);
    void ScoreCalc();
    void UseSeed();
    void PlayerHasEgg(bool toggle);
    void PlaceDroppedEgg();
    void SwitchPlayerEggTextures();
    // The egg in the bird's bill takes the look of the egg picked up.
    void CarryEggLook(const MeshRenderer* egg);
    // An attempt's end (its message, then the next level or a restart) runs on the bird, so that a
    // restart stops it.
    void RunLevelEnd(Sequence end);
    void DeathSound();

    // The facing of the bird's model, as a yaw in degrees (0, 90, 180 or 270).
    int Facing() const;

    // A new attempt, in the reset's order: the attempt's count of grass visited cleared; the bird
    // back on its start cell, whose scene position is `startPosition`, with its model turned to
    // `startYaw`; then without an egg, alive, still and without its halo.
    void ResetAttemptCounters();
    // The cell every attempt starts on, which building the board finds (the middle when it has none).
    void SetStart(int cellX, int cellY);
    void ReturnToStart(Vec3 startPosition, int startYaw);
    void ResetForAttempt();
    // The camera's turn as the commands read it: its yaw in degrees and the quarter turn index.
    void SetCameraTurn(float rotation, int inputIndex);
    // The idle pose a reset shows on a board with a target.
    void PlayIdle();
    // The death's "Dead" animation and the flag that ignores every further death of the attempt.
    void MarkDead();

    // Seeds: the count a new attempt or pass starts with (the count kept under the crown is
    // dropped), the crown's count, and the seeds an item gives.
    void RestartSeeds(int count);
    void SetSeeds(int count);
    void AddSeeds(int count);
    void CountItemFound();
    // A falling log holds the bird still until it lands.
    void HoldForMovingParts(bool held);
};

}  // namespace nb
