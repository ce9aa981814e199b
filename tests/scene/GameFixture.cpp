// The game fixture: the real scene on the headless platform, a level from a few lines of text.
#include "scene/GameFixture.h"

#include <cstdlib>
#include <utility>

#include "board/LevelText.h"
#include "persistence/RecordCodec.h"
#include "scene/LevelInProgress.h"

namespace nb {

// Turns a few lines of text into a running level and drives it frame by frame. PlayLevel has to
// come first: it builds the scene and fills `refs`, through which the accessors reach the
// managers, the bird and the labels. Input goes through Press, which runs one frame, and the waits
// are built on RunUntil, which steps the platform until a condition holds or its frames run out.
// Sounds reads the platform's record of played clips from a cursor kept between calls.
std::string Level(const std::vector<std::string_view>& rows, const LevelLines& lines) {
    std::vector<std::string> board(BoardCells, std::string(BoardCells, '~'));
    int y = static_cast<int>(rows.size()) - 1;
    for (const std::string_view row : rows) {
        // The board text starts with its top line, so of two rows the first, y = 1, goes to line
        // BoardCells - 2 and the second to the last line. No more than BoardCells rows fit.
        std::string& line = board[static_cast<size_t>(BoardCells - 1 - y)];
        for (size_t i = 0; i < row.size() && i < line.size(); ++i) {
            if (row[i] != ' ') line[i] = row[i];
        }
        --y;
    }
    std::string text = lines.header;
    text += "board:\n";
    for (const std::string& line : board) text += line + "\n";
    text += lines.pieces;
    return text;
}

// `sx` must lie on the board, as it indexes the line directly; an `sy` outside it would give a
// board with no start tile.
std::string RockLevel(int sx, int sy, std::string_view header) {
    std::string text(header);
    text += "board:\n";
    for (int y = BoardCells - 1; y >= 0; --y) {
        std::string line(BoardCells, '#');
        if (y == sy) line[static_cast<size_t>(sx)] = 'S';
        text += line + "\n";
    }
    return text;
}

// Uses EXPECT because ASSERT returns without a value and so fits only void functions. Bad text
// fails the test and yields an empty record, with which the caller carries on.
LevelData Record(const std::string& text) {
    Result<LevelData> level = ReadLevelText(text);
    EXPECT_TRUE(level.Ok()) << level.ErrorMessage();
    return level.Ok() ? level.Value() : LevelData();
}

int Count(const std::vector<std::string>& sounds, std::string_view clip) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
}

bool Played(const std::vector<std::string>& sounds, std::string_view clip) {
    return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
}

// A label can be hidden by itself, by its object or by a parent of that object, so both checks are
// needed.
bool Shown(const Text& label) {
    return label.Object().ActiveInHierarchy() && label.Enabled();
}

// This and the accessors below dereference `refs`, so they may be used only once PlayLevel has
// filled it.
GameManager& GameFixture::gm() {
    return *refs.gm;
}
PlayerController& GameFixture::pc() {
    return *refs.pc;
}
EggManager& GameFixture::em() {
    return *refs.em;
}
ItemManager& GameFixture::im() {
    return *refs.im;
}
BoulderManager& GameFixture::bm() {
    return *refs.bm;
}

// A failed ASSERT leaves this function but not the test that called it. With `progress` null the
// starter keeps its default progress.
void GameFixture::PlayLevel(std::string_view levelText, const PlayerData* progress) {
    Result<LevelData> level = ReadLevelText(levelText);
    ASSERT_TRUE(level.Ok()) << level.ErrorMessage();
    refs = BuildGameScene(scene);
    // No frame runs between adding the starter and the wait below, so its fields are all set
    // before the scene first steps.
    LevelInProgress& starter = refs.controller->AddComponent<LevelInProgress>();
    starter.gm = refs.gm;
    starter.ed = refs.ed;
    starter.level = std::move(level).Value();
    if (progress != nullptr) starter.progress = *progress;
    ASSERT_TRUE(RunUntil([this] { return gm().playing && gm().timing; }, 60)) << "the first attempt never started";
}

// All the actions are queued for the same frame, which makes them a simultaneous press, not a
// sequence.
void GameFixture::Press(std::initializer_list<Action> actions) {
    for (const Action action : actions) platform.input.PressNextFrame(action);
    Frames(1);
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) platform.Step(scene);
}

void GameFixture::Seconds(float gameSeconds) {
    // The small margin absorbs rounding in the summed frame times: 1.5 s is 90 frames, and a sum a
    // hair short of it would otherwise run a 91st.
    const double until = scene.Time().time + static_cast<double>(gameSeconds) - 1e-6;
    // Game time stands still at speed 0; a bound keeps such a test from hanging.
    for (int guard = 0; scene.Time().time < until && guard < 60 * 600; ++guard) platform.Step(scene);
}

// The condition is tested before each frame and once more after the last. If it already holds, no
// frame runs.
bool GameFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        platform.Step(scene);
    }
    return done();
}

std::string GameFixture::Tag(int x, int y) const {
    return refs.gm->LiveTag(x, y);
}

// Returns the clips played since the last call and moves the cursor to the end, so a call whose
// result is dropped serves to skip what came before.
std::vector<std::string> GameFixture::Sounds() {
    std::vector<std::string> names;
    const std::vector<SoundRecord>& played = platform.audio.played;
    for (size_t i = soundsSeen; i < played.size(); ++i) names.push_back(played[i].clip);
    soundsSeen = played.size();
    return names;
}

// Press has already run the frame in which the hop starts, so a step found at rest here was
// refused or is over. A falling log is not waited for; that takes UntilFree.
void GameFixture::Step(Action action) {
    Press({action});
    ASSERT_TRUE(RunUntil([this] { return !pc().moving && !pc().dashing; }, 120)) << "the step never landed";
}

void GameFixture::Steps(std::span<const Action> actions) {
    for (const Action a : actions) Step(a);
}

// Braced lists need this overload, since std::span has no constructor from one before C++26.
void GameFixture::Steps(std::initializer_list<Action> actions) {
    Steps(std::span<const Action>(actions.begin(), actions.size()));
}

void GameFixture::UntilFree() {
    ASSERT_TRUE(RunUntil([this] { return !pc().movingParts; }, 240)) << "the bird was never let go";
}

void GameFixture::PastCoolDown() {
    ASSERT_TRUE(RunUntil([this] { return !gm().postResetDelay; }, 240)) << "the restart cool-down never ended";
}

// Plays a record in the scene that PlayLevel built. It waits for `playing` only, so the clock need
// not be running yet.
void GameFixture::Load(const std::string& text) {
    refs.ed->PlayLevelRecord(Record(text), "level");
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60)) << "the loaded level never started";
}

// Stores the text in its encoded form under the name plus ".dat", replacing a file of that name.
// The platform must keep its assets in memory.
void GameFixture::AddLevelFile(const std::string& name, const std::string& text) {
    ASSERT_NE(platform.memoryAssets(), nullptr);
    platform.memoryAssets()->files[name + ".dat"] = WriteLevelData(Record(text));
}

double GameFixture::Now() const {
    return scene.Time().time;
}

GameObject* GameFixture::Tile(int x, int y) {
    return gm().board.tiles.At(x, y);
}

TileBehaviour& GameFixture::Grass(int x, int y) {
    TileBehaviour* grass = gm().board.tileBe.At(x, y);
    if (grass == nullptr) {
        ADD_FAILURE() << "no grass at (" << x << ", " << y << ")";
        // A reference must be returned and there is no tile to refer to, so the whole test program
        // ends here, after the failure has named the cell.
        std::abort();
    }
    return *grass;
}

// `slot` indexes the eggs directly, so it must be that of an egg in the level.
EggBehaviour& GameFixture::Egg(int slot) {
    return *em().eggBe[static_cast<size_t>(slot)];
}

GameObject& GameFixture::EggObject(int slot) {
    return *em().eggs[static_cast<size_t>(slot)];
}

bool GameFixture::AtCell(int x, int y) {
    return pc().x == x && pc().y == y;
}

bool GameFixture::AccessoryFlag(std::string_view flag) {
    return pc().accessAnimator->GetBool(flag);
}

Text& GameFixture::Status() {
    return *gm().statusTMP;
}

Text& GameFixture::Tries() {
    return *gm().triesTMP;
}

Text& GameFixture::Seeds() {
    return *gm().seedsTMP;
}

Image& GameFixture::Clock() {
    return *gm().um->timerImage;
}

// Looks at the panel's own switch, not at its parents, unlike Shown.
bool GameFixture::PanelShown(int m) {
    return gm().um->uiMenus[static_cast<size_t>(m)]->ActiveSelf();
}

// Lists the ids in the order reported, whatever the progress, so an achievement reported twice
// appears twice.
std::vector<std::string> GameFixture::Achievements() const {
    std::vector<std::string> ids;
    for (const ProgressReport& r : platform.services.achievements) ids.push_back(r.achievementId);
    return ids;
}

}  // namespace nb
