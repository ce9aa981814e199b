// A level played aside from the level list: the editor's try, one of the player's own levels, the
// day's board. While one is on, GameManager::curLevelNum is -1, so no entry of the save, no unlocked
// level and no level leaderboard is touched; the owner keeps what it wants kept and says where the
// game goes after a win.
#pragma once

namespace nb {

struct LevelInfo;

class AsideLevel {
public:
    virtual ~AsideLevel() = default;
    // The level's own progress (tries, medal, bonus mark, best time), kept by the game as it keeps a
    // list level's entry; null when nothing is kept (a try of the editor).
    virtual LevelInfo* Progress() { return nullptr; }
    // The progress has changed (a try counted, a win, a best time): keep it.
    virtual void ProgressChanged() {}
    // A perfect finish at normal speed beat the best time: the level's own leaderboard, if it has one.
    virtual void NewBestTime(float /*seconds*/) {}
    // The level was won; 1.5 s after the message the game goes where the owner sends it.
    virtual void Won() = 0;
    // The game goes back to the title from the pause panel: the list's level comes back.
    virtual void Left() {}
};

}  // namespace nb
