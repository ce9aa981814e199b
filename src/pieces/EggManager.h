// The eggs of a level: a fixed pool of egg objects and their head-up icons, pick-up and exchange,
// the delivery order and its rising scale, and the eggs lost to water, logs and boulders.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Renderer.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace nb {

class EggBehaviour;
class GameManager;
class GameObject;
class Image;
class PlayerController;

class EggManager : public Component {
public:
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    GameObject* eggsHandle = nullptr;
    GameObject* gridHandle = nullptr;
    int maxEggCount = 4;
    const Template* eggTemplate = nullptr;
    GameObject* droppedEgg = nullptr;
    std::vector<GameObject*> eggs;
    std::vector<Image*> uiEggs;
    std::array<std::string, 2> uiEggSprites{"egg", "eggLost"};
    std::vector<Material> eggMaterials;
    std::vector<Color> eggColors;
    std::vector<MeshRenderer*> eggRenderer;
    std::vector<EggBehaviour*> eggBe;
    int eggsInLevel = 0;
    int eggsLost = 0;
    int eggOctIndex = 0;
    int collectedInOrder = 0;
    int collectedEggCount = 0;
    int heldEggID = 0;
    bool savedInOrder = false;
    std::array<AudioClip, 8> eggOctave{};
    GameObject* uiEggHandle = nullptr;

    void Awake() override;

    void CreateEggPool();
    void ResetEggPositions();
    // A new attempt: nothing delivered or lost yet; and, in a game, the delivery order kept so far.
    void ResetAttemptCounters();
    void RestartDeliveryOrder();
    // The egg of slot i has reached the nest.
    void MarkDelivered(int i);
    Sequence EggFlash();
    void EggCollisions(int x, int y);
    void InOrderOctave(bool target);
    void EggSplashDetection();
    void EggLost(int i);
    void LastEggCheck();
    // The slot of the waiting egg on (x, y), or NoEgg.
    int EggLogCollisionCheck(int x, int y) const;
    static constexpr int NoEgg = 99;
};

}  // namespace nb
