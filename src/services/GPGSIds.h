// The identifiers of the game-services account: the 64 level boards, one further board and the six
// achievements. The defaults are readable names; a build for a real account replaces the values
// with the account's own (docs/platforms.md says how), and nothing else changes.
#pragma once

#include <array>
#include <string_view>

namespace nb {

// Holds the service identifiers as compile-time text, with no state and no functions, so it is
// used through its static members and needs no object. Each identifier is declared once by name,
// and the two arrays then gather those names so code can go from a level index or an achievement
// position to the text. The names must be declared before the arrays, because a constexpr member's
// initialiser can use only members already declared. Daily boards have no entry here:
// DailyLeaderboardId builds theirs from the date.
class GPGSIds {
public:
    // The names count levels from 1 while LevelBoards counts from 0, so this board is
    // LevelBoards[0] and the board of level n is LevelBoards[n - 1]. GameManager::Leaderboard
    // reads a different list, its own leaderboards, where the same level sits at index 1; an index
    // worked out for one list is off by one in the other.
    static constexpr std::string_view leaderboard_level_1_champions = "leaderboard_level_1_champions";
    // The member name and the quoted text are independent even though they match here. LevelBoards
    // refers to the name, so a changed text reaches the array by itself, while a renamed member
    // must be renamed in the array too or the build stops.
    static constexpr std::string_view leaderboard_level_2_champions = "leaderboard_level_2_champions";
    static constexpr std::string_view leaderboard_level_3_champions = "leaderboard_level_3_champions";
    // Each text must differ from the others. The compiler accepts two members with the same text,
    // and two levels would then share one board.
    static constexpr std::string_view leaderboard_level_4_champions = "leaderboard_level_4_champions";
    static constexpr std::string_view leaderboard_level_5_champions = "leaderboard_level_5_champions";
    static constexpr std::string_view leaderboard_level_6_champions = "leaderboard_level_6_champions";
    static constexpr std::string_view leaderboard_level_7_champions = "leaderboard_level_7_champions";
    static constexpr std::string_view leaderboard_level_8_champions = "leaderboard_level_8_champions";
    static constexpr std::string_view leaderboard_level_9_champions = "leaderboard_level_9_champions";
    // The level numbers are not padded with zeros, so sorting the texts does not give level order:
    // after "leaderboard_level_1" this one continues with '0' and level 1's with '_', and '0'
    // comes first in ASCII, which puts level 10 ahead of level 1. Take the order from LevelBoards,
    // not from the text.
    static constexpr std::string_view leaderboard_level_10_champions = "leaderboard_level_10_champions";
    static constexpr std::string_view leaderboard_level_11_champions = "leaderboard_level_11_champions";
    static constexpr std::string_view leaderboard_level_12_champions = "leaderboard_level_12_champions";
    static constexpr std::string_view leaderboard_level_13_champions = "leaderboard_level_13_champions";
    static constexpr std::string_view leaderboard_level_14_champions = "leaderboard_level_14_champions";
    static constexpr std::string_view leaderboard_level_15_champions = "leaderboard_level_15_champions";
    static constexpr std::string_view leaderboard_level_16_champions = "leaderboard_level_16_champions";
    static constexpr std::string_view leaderboard_level_17_champions = "leaderboard_level_17_champions";
    static constexpr std::string_view leaderboard_level_18_champions = "leaderboard_level_18_champions";
    static constexpr std::string_view leaderboard_level_19_champions = "leaderboard_level_19_champions";
    static constexpr std::string_view leaderboard_level_20_champions = "leaderboard_level_20_champions";
    static constexpr std::string_view leaderboard_level_21_champions = "leaderboard_level_21_champions";
    static constexpr std::string_view leaderboard_level_22_champions = "leaderboard_level_22_champions";
    static constexpr std::string_view leaderboard_level_23_champions = "leaderboard_level_23_champions";
    static constexpr std::string_view leaderboard_level_24_champions = "leaderboard_level_24_champions";
    static constexpr std::string_view leaderboard_level_25_champions = "leaderboard_level_25_champions";
    static constexpr std::string_view leaderboard_level_26_champions = "leaderboard_level_26_champions";
    static constexpr std::string_view leaderboard_level_27_champions = "leaderboard_level_27_champions";
    static constexpr std::string_view leaderboard_level_28_champions = "leaderboard_level_28_champions";
    static constexpr std::string_view leaderboard_level_29_champions = "leaderboard_level_29_champions";
    static constexpr std::string_view leaderboard_level_30_champions = "leaderboard_level_30_champions";
    static constexpr std::string_view leaderboard_level_31_champions = "leaderboard_level_31_champions";
    // A check on the offset halfway through: level 32 is the second name in the eleventh row of
    // LevelBoards, after ten rows of three, so its index is 10 * 3 + 1 = 31.
    static constexpr std::string_view leaderboard_level_32_champions = "leaderboard_level_32_champions";
    static constexpr std::string_view leaderboard_level_33_champions = "leaderboard_level_33_champions";
    static constexpr std::string_view leaderboard_level_34_champions = "leaderboard_level_34_champions";
    static constexpr std::string_view leaderboard_level_35_champions = "leaderboard_level_35_champions";
    static constexpr std::string_view leaderboard_level_36_champions = "leaderboard_level_36_champions";
    static constexpr std::string_view leaderboard_level_37_champions = "leaderboard_level_37_champions";
    static constexpr std::string_view leaderboard_level_38_champions = "leaderboard_level_38_champions";
    static constexpr std::string_view leaderboard_level_39_champions = "leaderboard_level_39_champions";
    static constexpr std::string_view leaderboard_level_40_champions = "leaderboard_level_40_champions";
    static constexpr std::string_view leaderboard_level_41_champions = "leaderboard_level_41_champions";
    static constexpr std::string_view leaderboard_level_42_champions = "leaderboard_level_42_champions";
    static constexpr std::string_view leaderboard_level_43_champions = "leaderboard_level_43_champions";
    static constexpr std::string_view leaderboard_level_44_champions = "leaderboard_level_44_champions";
    static constexpr std::string_view leaderboard_level_45_champions = "leaderboard_level_45_champions";
    static constexpr std::string_view leaderboard_level_46_champions = "leaderboard_level_46_champions";
    static constexpr std::string_view leaderboard_level_47_champions = "leaderboard_level_47_champions";
    static constexpr std::string_view leaderboard_level_48_champions = "leaderboard_level_48_champions";
    static constexpr std::string_view leaderboard_level_49_champions = "leaderboard_level_49_champions";
    static constexpr std::string_view leaderboard_level_50_champions = "leaderboard_level_50_champions";
    static constexpr std::string_view leaderboard_level_51_champions = "leaderboard_level_51_champions";
    static constexpr std::string_view leaderboard_level_52_champions = "leaderboard_level_52_champions";
    static constexpr std::string_view leaderboard_level_53_champions = "leaderboard_level_53_champions";
    static constexpr std::string_view leaderboard_level_54_champions = "leaderboard_level_54_champions";
    static constexpr std::string_view leaderboard_level_55_champions = "leaderboard_level_55_champions";
    static constexpr std::string_view leaderboard_level_56_champions = "leaderboard_level_56_champions";
    static constexpr std::string_view leaderboard_level_57_champions = "leaderboard_level_57_champions";
    static constexpr std::string_view leaderboard_level_58_champions = "leaderboard_level_58_champions";
    static constexpr std::string_view leaderboard_level_59_champions = "leaderboard_level_59_champions";
    static constexpr std::string_view leaderboard_level_60_champions = "leaderboard_level_60_champions";
    static constexpr std::string_view leaderboard_level_61_champions = "leaderboard_level_61_champions";
    static constexpr std::string_view leaderboard_level_62_champions = "leaderboard_level_62_champions";
    static constexpr std::string_view leaderboard_level_63_champions = "leaderboard_level_63_champions";
    // The last level board, at LevelBoards[63]. A further level needs a constant here, a name at
    // the end of the array and a larger array size. With the size left at 64 a 65th name does not
    // compile, but a size raised without a name compiles and leaves an empty identifier in the
    // last entry. The board declared next is deliberately outside that count, since it belongs to
    // no level index.
    static constexpr std::string_view leaderboard_level_64_champions = "leaderboard_level_64_champions";
    // The account's further board; no operation of the game reports to it.
    static constexpr std::string_view leaderboard_all_levels_champions = "leaderboard_all_levels_champions";

    // The views point at string literals, which last for the whole run, so a view may be copied
    // and kept freely. A string_view does not turn into a std::string by itself, so a call that
    // takes const std::string&, as GPG::ShowLeaderBoard does, needs an explicit std::string made
    // from it.
    static constexpr std::string_view achievement_third_time_lucky = "achievement_third_time_lucky";
    static constexpr std::string_view achievement_frequent_flyer = "achievement_frequent_flyer";
    static constexpr std::string_view achievement_groundhog_day = "achievement_groundhog_day";
    static constexpr std::string_view achievement_centenary = "achievement_centenary";
    // Only the line length sets this one apart: the value is a single literal placed on the next
    // line.
    static constexpr std::string_view achievement_the_tiny_crown_of_awesomeness =
        "achievement_the_tiny_crown_of_awesomeness";
    static constexpr std::string_view achievement_close_call = "achievement_close_call";

    // The level boards in level order: entry k is the board of the level with index k.
    static constexpr std::array<std::string_view, 64> LevelBoards{
        leaderboard_level_1_champions,  leaderboard_level_2_champions,  leaderboard_level_3_champions,
        leaderboard_level_4_champions,  leaderboard_level_5_champions,  leaderboard_level_6_champions,
        leaderboard_level_7_champions,  leaderboard_level_8_champions,  leaderboard_level_9_champions,
        leaderboard_level_10_champions, leaderboard_level_11_champions, leaderboard_level_12_champions,
        leaderboard_level_13_champions, leaderboard_level_14_champions, leaderboard_level_15_champions,
        leaderboard_level_16_champions, leaderboard_level_17_champions, leaderboard_level_18_champions,
        leaderboard_level_19_champions, leaderboard_level_20_champions, leaderboard_level_21_champions,
        leaderboard_level_22_champions, leaderboard_level_23_champions, leaderboard_level_24_champions,
        leaderboard_level_25_champions, leaderboard_level_26_champions, leaderboard_level_27_champions,
        leaderboard_level_28_champions, leaderboard_level_29_champions, leaderboard_level_30_champions,
        leaderboard_level_31_champions, leaderboard_level_32_champions, leaderboard_level_33_champions,
        leaderboard_level_34_champions, leaderboard_level_35_champions, leaderboard_level_36_champions,
        leaderboard_level_37_champions, leaderboard_level_38_champions, leaderboard_level_39_champions,
        leaderboard_level_40_champions, leaderboard_level_41_champions, leaderboard_level_42_champions,
        leaderboard_level_43_champions, leaderboard_level_44_champions, leaderboard_level_45_champions,
        leaderboard_level_46_champions, leaderboard_level_47_champions, leaderboard_level_48_champions,
        leaderboard_level_49_champions, leaderboard_level_50_champions, leaderboard_level_51_champions,
        leaderboard_level_52_champions, leaderboard_level_53_champions, leaderboard_level_54_champions,
        leaderboard_level_55_champions, leaderboard_level_56_champions, leaderboard_level_57_champions,
        leaderboard_level_58_champions, leaderboard_level_59_champions, leaderboard_level_60_champions,
        leaderboard_level_61_champions, leaderboard_level_62_champions, leaderboard_level_63_champions,
        leaderboard_level_64_champions};
    // Follows the order of the declarations above, from achievement_third_time_lucky at index 0 to
    // achievement_close_call at index 5. Reordering the names changes what a stored or hard-coded
    // index means, while code that uses the named constants is unaffected. The size is written
    // out, so a seventh name needs it raised to 7.
    static constexpr std::array<std::string_view, 6> Achievements{achievement_third_time_lucky,
                                                                  achievement_frequent_flyer,
                                                                  achievement_groundhog_day,
                                                                  achievement_centenary,
                                                                  achievement_the_tiny_crown_of_awesomeness,
                                                                  achievement_close_call};
};

}  // namespace nb
