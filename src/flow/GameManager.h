// The game's central controller: building the board (whose grids and cell maths are the Board's), the
// flow of an attempt (reset, start, clock, death, level end, next level), the head-up texts and the
// effect pools. Its operations are
// spread over the GameManager*.cpp files of this folder by the part of the game they serve.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/LevelRecords.h"
#include "persistence/PlayerRecords.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace nb {

class AsideLevel;
class Animator;
class BoulderManager;
class Camera;
class EditorManager;
class EditorPanel;
class EggManager;
class GameObject;
class Image;
class ItemManager;
class LogBehaviour;
class MeshRenderer;
class PlayerController;
class Text;
class UiManager;

class GameManager : public Component {
public:
    // The level being played and its index in the level list, shared by the whole game; replaced by
    // every level load.
    static inline LevelData levelData;
    static inline int curLevelNum = 0;

    // Tuning values; the scene may override them (the board's spacing and gridSize are the board's).
    int moveSpeed = 10;
    int universalTimer = 30;
    float splashRotationSpeed = 5;
    float splashRotationAngle = 0;

    // Shared waits.
    WaitForSeconds halfSecondDelay{0.5f};
    WaitForSeconds oneSecondDelay{1.0f};
    WaitForSeconds controllerCheckDelay{2.0f};
    WaitForEndOfFrame waitForUpdate;

    // Effect pools.
    const Template* ripple = nullptr;
    const Template* boom = nullptr;
    std::vector<GameObject*> ripplePool;
    std::vector<GameObject*> boomPool;
    int ripplePoolCount = 32;
    int ripplePoolIndex = 0;
    int boomPoolCount = 3;
    int boomPoolIndex = 0;
    // The ripple template's span at size 1, from its origin in +x and +z; a smaller ripple is moved
    // in by half the difference so that it stays centred on its cell.
    float rippleFootprint = 15;

    // The level list, in play order.
    std::vector<std::string> levelFileNames;

    // Level select: the template of one level button and the panel the buttons are added to.
    const Template* levelButton = nullptr;
    GameObject* levelButtonHandle = nullptr;

    // The board: its grids and cell maths, and what building it registers beside them.
    Board board;
    std::vector<SequenceHandle> sinkers;
    std::vector<LogBehaviour*> logBe;
    int bonusSeeds = 0;
    float percentStep = 0;
    bool startTileFound = false;
    int targetX = 0;
    int targetY = 0;
    Animator* targetAnimator = nullptr;  // the target tile's controller ("Ready")

    // The flags that gate play.
    bool inGame = false;
    bool playing = false;
    bool menuOpen = false;
    bool postResetDelay = false;
    bool timing = false;
    bool infiniteSeeds = false;
    bool gamepadController = false;
    bool dontToggleMusic = false;
    float musicVolumeVar = 1;

    // The start-up reads the save, lists the levels and shows the title screen. A level played at once
    // (the runner's --level, the tests' PlayLevel) clears it before the first frame and brings its
    // own level and progress.
    bool startOnTitle = true;

    // The attempt.
    float percent = 0;
    int tries = 0;
    float timerTime = 0;

    // The player's progress and settings.
    PlayerData playerData;

    // Running sequences.
    SequenceHandle rotSplashCo;
    SequenceHandle timerCo;
    SequenceHandle timerCountdown;
    SequenceHandle eggFlashCo;
    SequenceHandle deathCo;
    SequenceHandle statusCo;

    // Scene wiring.
    GameObject* player = nullptr;
    GameObject* gridHandle = nullptr;
    GameObject* camHandle = nullptr;
    GameObject* gameHandle = nullptr;
    GameObject* spriteHandle = nullptr;
    GameObject* floor = nullptr;
    Camera* mainCamera = nullptr;
    AudioSource* gameMusic = nullptr;
    AudioSource* boomBox = nullptr;

    // Head-up display.
    Text* seedsTMP = nullptr;
    Text* triesTMP = nullptr;
    Text* percentTMP = nullptr;
    Text* levelTMP = nullptr;
    Text* statusTMP = nullptr;
    // Under the status line (its child, so it slides and hides with it): how a finished level went.
    Text* resultTMP = nullptr;
    Text* noticeTMP = nullptr;  // a short word of its own, such as when the time is up
    SequenceHandle noticeCo;
    Image* uiCrownImage = nullptr;
    GameObject* timerBestTimeNeedle = nullptr;
    std::array<Color, 2> timerLerpColors{};

    // Sounds.
    AudioClip jump{"jump"}, dash{"dash"}, seedPop{"seedPop"}, peck{"peck"}, reset{"reset"}, rotate{"rotate"};
    AudioClip bonus{"bonus"}, gotHalo{"gotHalo"}, lostHalo{"lostHalo"}, dead{"dead"}, timber{"timber"};
    AudioClip dip{"dip"}, plop{"plop"}, pickup{"pickup"}, timer{"timer"}, beep{"beep"};
    AudioClip timeUp{"timeUp"};  // after the countdown's three ticks, as the clock runs out

    // Game-services identifiers of the account. Entry k + 1 of `leaderboards` is the board of level
    // index k (entry 0 is unused); `achievementIds` maps an achievement's name to its identifier. The
    // defaults are the names themselves; a build for a real account replaces them.
    std::vector<std::string> leaderboards = DefaultLeaderboards();
    std::vector<std::pair<std::string, std::string>> achievementIds = DefaultAchievementIds();

    // The other components.
    PlayerController* pc = nullptr;
    UiManager* um = nullptr;
    EggManager* em = nullptr;
    ItemManager* im = nullptr;
    EditorManager* ed = nullptr;
    BoulderManager* bm = nullptr;
    // While a level aside from the list is played (curLevelNum is -1): the editor's try, one of the
    // player's own levels or the day's board. Its win goes back to its owner rather than on to the
    // next level of the list.
    AsideLevel* aside = nullptr;

    // Engine steps.
    void Awake() override;
    void Start() override;
    bool Call(std::string_view operation, const CallArg& arg) override;

    // Start-up, title screen and game start.
    void SplashSetup();
    Sequence RotateSplashCam();
    void StartGame();
    // The game in progress is left for the title screen: resets no longer count tries.
    void LeaveGame();
    // The editor opens over whatever ran: the clock, its countdown and the title's turn stop, and no
    // game is in progress or playing until a level is loaded again.
    void StopForEditing();
    void ResetCameraRotation();
    Sequence CheckForController();
    void CheckForGamepads();
    void ShowCrownControls(bool shown);

    // Board construction.
    void BuildLevel();
    void DestroyOldLevel();
    void PopulateTileArray();
    void PlaceTile(int x, int y, int brush);
    int FlipX(int x) const;
    int FlipBirdX(int x) const;
    int flipCameraX(int x) const;

    // Reset and start of an attempt.
    void ResetLevel();
    void LetsGo();
    Sequence ResetCoolDown();
    Sequence ShortPause();
    // The attempt's share of grass grows by one tile's share.
    void AddVisitedGrassShare();
    // The crown's unlimited seeds, put on by the crown item or the crown command.
    void SetInfiniteSeeds(bool on);
    // The bird takes no commands (an end of the attempt, an open menu, a level being loaded), or
    // takes them again once a menu closes during a game.
    void HoldPlay();
    void ResumePlay();
    // A menu or a hint card is open over the game: the bird waits and the clock stands.
    void SetMenuOpen(bool open);

    // The clock.
    void StartTimer();
    // Whether the clock counts: it stops when an attempt ends and counts once the eggs have flashed.
    void SetClockRunning(bool running);
    Sequence Timer();
    Sequence CountDown();
    void PopTimerOnReset();

    // Death, level end and the next level.
    void PlayerDead();
    Sequence DeathAndReset();
    Sequence LevelEnded(int messageNumber);
    void NextLevel();
    // The medal (0, 1 or 2) of the current level's stored percentage.
    int GetMedalColor() const;
    // The progress kept for the level being played: its entry of the list, or the aside level's own;
    // null when none is kept (an editor's try, a level number past the list).
    LevelInfo* CurrentLevelInfo();
    const LevelInfo* CurrentLevelInfo() const;
    // The kept progress has changed; an aside level's owner keeps it (a list level's goes with the save).
    void CurrentLevelInfoChanged();
    // A level of the owner's played at once as a game aside from the list (see AsideLevel).
    void PlayAside(AsideLevel& asideOwner, const LevelData& level);

    // Level select and the music toggle.
    void SetupLevelButtons();
    void ToggleMusic();

    // Head-up texts and pops.
    void UpdateSeedsText(int seeds);
    void UpdateTriesText(int triesShown);
    void UpdatePercentText(int percentShown);
    Sequence ShowStatus();
    Sequence PopUiText(Text* popThis);
    // A notice beside the status line (which stays as it is) when the clock has run out; the reset
    // itself is not delayed.
    void ShowTimesUp();
    // The level's name, for a moment when a level starts.
    void ShowLevelName();
    Sequence ShowNotice(std::string words);
    Sequence PopUiImage(Image* popThis);
    // The pop of either: the object swells and settles back over a tenth of a second.
    Sequence PopUi(GameObject* popThis);

    // Sinking tiles and logs.
    void StartSinkTile();
    void StopSinking();
    void ResetSunkenTiles();
    void ResetLogs();

    // Ripples and splashes.
    void CreateRipplePool();
    void CreateBoomPool();
    void Ripple(int x, int y, float size);
    void Boom();
    Sequence RandomRipples();

    // Game services.
    void SubmitTimeToLeaderboard(float time, int levelNumber);
    void ReportAchievement(const std::string& achievementId);
    // The menu controls' entry points: sign in, all boards, the current level's board, the
    // achievements.
    void Signin();
    void Leaderboards();
    void Leaderboard();
    void Achievements();
    static std::vector<std::string> DefaultLeaderboards();
    static std::vector<std::pair<std::string, std::string>> DefaultAchievementIds();

    // The live tag of a cell's tile, or "" when the cell has none.
    const std::string& LiveTag(int x, int y) const;
    void SetTileTag(int x, int y, TileKind kind);
};

}  // namespace nb
