// The head-up display: the seeds, tries, percentage and level labels, the clock with its best-time
// needle, the crown icon, one icon per egg slot, and the status line on its sliding holder. Positions
// are in pixels from the canvas's centre on a 1280 x 720 screen; the front end scales them.
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "scene/SceneBuilding.h"
#include "scene/SceneParts.h"

namespace nb::scene {
namespace {

Text& Label(GameObject& parent, std::string name, Vec3 position, std::string_view format, float size) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    Text& text = obj.AddComponent<Text>();
    text.format = format;
    text.text = "";
    text.fontSize = size;
    text.faceColor = LabelColor;
    return text;
}

Image& Icon(GameObject& parent, std::string name, Vec3 position, std::string_view sprite, Color color = {}) {
    GameObject& obj = AddChild(parent, std::move(name), position);
    Image& image = obj.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

}  // namespace

HudParts BuildHud(Scene& scene, GameObject& parent) {
    HudParts hud;
    GameObject& canvas = scene.CreateObject("hud", &parent);
    canvas.AddComponent<Canvas>();
    hud.canvas = &canvas;

    Icon(canvas, "seedsIcon", {-600, 320, 0}, "seed");
    hud.seeds = &Label(canvas, "seeds", {-550, 320, 0}, "{0}", 40);
    Icon(canvas, "triesIcon", {-600, 260, 0}, "tries");
    hud.tries = &Label(canvas, "tries", {-550, 260, 0}, "{0}", 40);
    hud.percent = &Label(canvas, "percent", {560, 320, 0}, "{0}%", 40);
    hud.level = &Label(canvas, "level", {0, 320, 0}, "{0}", 48);

    hud.timer = &Icon(canvas, "timer", {560, 230, 0}, "clock", TimerLerpColors[0]);
    hud.needle = &AddChild(hud.timer->Object(), "needle");
    hud.needle->AddComponent<Image>().sprite = "needle";

    hud.crown = &Icon(canvas, "crown", {-480, 320, 0}, "crown");
    hud.crown->SetEnabled(false);

    GameObject& eggIcons = AddChild(canvas, "eggIcons", {0, -320, 0});
    hud.eggIcons = &eggIcons;
    for (size_t i = 0; i < EggColors.size(); ++i) {
        Image& icon = Icon(eggIcons, "egg" + std::to_string(i), {-90.0f + 60.0f * static_cast<float>(i), 0, 0}, "egg",
                           EggColors[i]);
        icon.SetEnabled(false);
        icon.Object().SetLocalScale({0.6f, 0.6f, 1});
    }

    // The holder slides across the screen; its rest position is the canvas's centre.
    GameObject& holder = AddChild(canvas, "statusHolder");
    hud.status = &Label(holder, "status", {}, "{0}", 72);  // every reset hides it
    hud.notice = &Label(canvas, "notice", {0, 240, 0}, "{0}", 44);
    hud.notice->Object().SetActive(false);
    // How a finished level went, under the status line and hidden with it.
    hud.result = &Label(hud.status->Object(), "result", {0, -90, 0}, "{0}", 30);
    return hud;
}

}  // namespace nb::scene
