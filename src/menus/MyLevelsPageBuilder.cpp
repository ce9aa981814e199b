// The page of the player's own levels. Positions are canvas units on a 1280 x 720 screen, as for the
// other panels; everything stands within the middle 800 units, so a screen held upright keeps it.
#include "menus/MyLevelsPageBuilder.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "menus/DailyPlay.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "menus/MyLevelsPage.h"
#include "menus/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"

namespace nb {
namespace {

constexpr float TopRow = 222;
constexpr float RowTop = 145;
constexpr float RowStep = 80;
constexpr float LineFontSize = 22;
constexpr float MessageFontSize = 28;

using menus::AddButton;
using menus::AddChild;
using menus::AddLabel;

}  // namespace

MyLevelsPage& BuildMyLevelsPage(GameObject& panel, GameManager& gm, UiManager& um, EditorManager& ed,
                                EditorPanel& editor, MenuFocus& focus, const MenuColours& c) {
    MyLevelsPage& page = panel.AddComponent<MyLevelsPage>();
    MyLevelsPage* p = &page;
    UiManager* ui = &um;
    page.gm = &gm;
    page.um = &um;
    page.ed = &ed;
    page.editor = &editor;
    page.focus = &focus;
    page.rowColor = c.levelButton;

    AddLabel(panel, "heading", {0, 300, 0}, "My levels", c.label);
    AddButton(panel, "back", {-560, 300, 0}, "<", c.label, [ui] { ui->ShowMenu(menu::LevelSelect); });

    // The day's board, first on the page's own row.
    DailyPlay& daily = panel.AddComponent<DailyPlay>();
    DailyPlay* d = &daily;
    daily.gm = &gm;
    daily.um = &um;
    um.daily = &daily;

    // The page's own row: the day's board, the paste, and the turning of pages. A little below the
    // heading's row, so that on a screen held upright the way back clears the row's first button.
    GameObject& top = AddChild(panel, "top", {0, TopRow, 0});
    top.AddComponent<KeepsArrangement>().childSize = {160, 60};
    AddButton(top, "daily", {-310, 0, 0}, "Daily", c.label, [d] { d->Play(); });
    AddButton(top, "paste", {-130, 0, 0}, "Paste code", c.label, [p] { p->Paste(); });
    AddButton(top, "previous", {120, 0, 0}, "<<", c.label, [p] { p->NextPage(-1); });
    page.pageLabel = &AddLabel(top, "pageNumber", {210, 0, 0}, "1/1", c.label);
    page.pageLabel->fontSize = LineFontSize;
    AddButton(top, "next", {300, 0, 0}, ">>", c.label, [p] { p->NextPage(1); });

    // The rows, one block: the level's name on its button and its line beside it.
    GameObject& list = AddChild(panel, "list");
    list.AddComponent<KeepsArrangement>().childSize = {720, RowStep};
    for (int row = 0; row < MyLevelsPage::RowsPerPage; ++row) {
        GameObject& rowObject =
            AddChild(list, "row" + std::to_string(row), {0, RowTop - RowStep * static_cast<float>(row), 0});
        Button& name = AddButton(rowObject, "name", {-190, 0, 0}, "", c.label, [p, row] { p->ChooseRow(row); });
        if (Text* caption = name.Object().GetComponentInChildren<Text>()) caption->fontSize = LineFontSize;
        page.rowButtons.push_back(&name);
        Text& line = AddLabel(rowObject, "line", {180, 0, 0}, "", c.label);
        line.fontSize = LineFontSize;
        page.rowLines.push_back(&line);
        rowObject.SetActive(false);
    }

    // What the chosen level can do.
    GameObject& actions = AddChild(panel, "actions", {0, -218, 0});
    actions.AddComponent<KeepsArrangement>().childSize = {180, 60};
    page.playButton = &AddButton(actions, "play", {-200, 0, 0}, "Play", c.label, [p] { p->Play(); });
    AddButton(actions, "edit", {0, 0, 0}, "Edit", c.label, [p] { p->Edit(); });
    AddButton(actions, "erase", {200, 0, 0}, "Erase", c.label, [p] { p->Erase(); });

    page.messageLabel = &AddLabel(panel, "message", {0, -290, 0}, "", c.label);
    page.messageLabel->fontSize = MessageFontSize;
    daily.messageLabel = page.messageLabel;
    return page;
}

}  // namespace nb
