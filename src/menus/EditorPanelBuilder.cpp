// The editor's panel. Positions are canvas units on a 1280 x 720 screen, as for the other panels;
// the panel places its palette and actions again for a screen held upright.
#include "menus/EditorPanelBuilder.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "menus/EditorPalette.h"
#include "menus/EditorPanel.h"
#include "menus/MenuPanels.h"
#include "menus/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"

namespace nb {
namespace {

constexpr float PaletteFontSize = 20;
constexpr float SmallFontSize = 26;
constexpr float ActionFontSize = 30;

using menus::AddChild;
using menus::AddLabel;

struct MadeButton {
    Button& button;
    Text& caption;
};

MadeButton AddButton(GameObject& parent, std::string name, Vec3 position, std::string_view caption, Color colour,
                     std::function<void()> onClick) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    obj.AddComponent<Image>().sprite = "button";
    Button& button = obj.AddComponent<Button>();
    button.onClick = std::move(onClick);
    return {button, AddLabel(obj, "caption", {}, caption, colour)};
}

}  // namespace

EditorPanel& BuildEditorPanel(GameObject& canvas, GameManager& gm, UiManager& um, EditorManager& ed,
                              const MenuColours& c) {
    GameObject& root = AddChild(canvas, "editor");
    EditorPanel& panel = root.AddComponent<EditorPanel>();
    EditorPanel* p = &panel;
    panel.gm = &gm;
    panel.um = &um;
    panel.ed = &ed;
    panel.canvas = canvas.GetComponent<Canvas>();
    // Taps on the board paint; the board's tiles stand on the ground of the grid's height.
    GroundTouch& board = root.AddComponent<GroundTouch>();
    board.onTouch = [p](Vec3 ground) { p->TouchAt(ground); };
    panel.boardTouch = &board;

    panel.back = &AddButton(root, "back", {-580, 320, 0}, "<", c.label, [p] { p->CloseEditor(); }).button.Object();
    panel.nameLabel = &AddLabel(root, "name", {0, 322, 0}, "", c.label);
    panel.nameLabel->fontSize = SmallFontSize;
    panel.toolLabel = &AddLabel(root, "tool", {0, -328, 0}, "", c.label);
    panel.toolLabel->fontSize = SmallFontSize;

    // The palette is one block: a screen of another shape moves and scales it as a whole.
    GameObject& palette = AddChild(root, "palette");
    KeepsArrangement& block = palette.AddComponent<KeepsArrangement>();
    block.childSize = {70, 58};
    const auto entries = EditorPalette();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        AddButton(palette, "tool" + std::to_string(i), {}, entries[i].caption, c.label, [p, index] {
            p->Choose(index);
        }).caption.fontSize = PaletteFontSize;
    }
    panel.palette = &palette;

    GameObject& actions = AddChild(root, "actions");
    actions.AddComponent<KeepsArrangement>().childSize = {130, 58};
    const auto action = [&](std::string name, std::string_view caption, std::function<void()> onClick) {
        MadeButton made = AddButton(actions, std::move(name), {}, caption, c.label, std::move(onClick));
        made.caption.fontSize = ActionFontSize;
        return made;
    };
    action("play", "Play", [p] { p->TryLevel(); });
    panel.undoButton = &action("undo", "Undo", [p] { p->Undo(); }).button;
    panel.redoButton = &action("redo", "Redo", [p] { p->Redo(); }).button;
    action("settings", "Settings", [p] { p->ToggleSettings(); });
    panel.proveCaption = &action("prove", "Prove", [p] { p->Prove(); }).caption;
    action("save", "Save", [p] { p->Save(); });
    panel.shareCaption = &action("share", "Share", [p] { p->Share(); }).caption;
    panel.actions = &actions;
    panel.captionColor = c.label;
    panel.dimColor = {c.label.r, c.label.g, c.label.b, c.label.a * 0.4f};
    panel.proofLabel = &AddLabel(root, "proof", {0, -282, 0}, "", c.label);
    panel.proofLabel->fontSize = SmallFontSize;

    // The settings card over the middle of the board, one arrangement of rows: the name, the time
    // limit between its - and +, the seeds, the start facing, clearing the board.
    GameObject& settings = AddChild(root, "settingsCard");
    settings.AddComponent<KeepsArrangement>().childSize = {300, 64};
    panel.nameCaption = &AddButton(settings, "name", {0, 170, 0}, "", c.label, [p] { p->TypeName(); }).caption;
    panel.nameCaption->fontSize = SmallFontSize;
    panel.timeLabel = &AddLabel(settings, "timeLimit", {0, 92, 0}, "", c.label);
    AddButton(settings, "timeDown", {-200, 92, 0}, "-", c.label,
              [p] { p->ChangeTimeLimit(-EditorPanel::TimeLimitStep); });
    AddButton(settings, "timeUp", {200, 92, 0}, "+", c.label, [p] { p->ChangeTimeLimit(EditorPanel::TimeLimitStep); });
    panel.seedsCaption = &AddButton(settings, "seeds", {0, 14, 0}, "", c.label, [p] { p->ToggleSeeds(); }).caption;
    panel.facingCaption =
        &AddButton(settings, "facing", {0, -64, 0}, "", c.label, [p] { p->TurnStartFacing(); }).caption;
    AddButton(settings, "clear", {0, -142, 0}, "Clear the board", c.label, [p] { p->ClearBoard(); });
    AddButton(settings, "done", {0, -220, 0}, "Done", c.label, [p] { p->ToggleSettings(); });
    settings.SetActive(false);
    panel.settings = &settings;
    return panel;
}

}  // namespace nb
