// The looks cover the scene: every mesh and sprite that the game's scene and its templates name is
// in the library, and the four egg slots differ by pattern as well as colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "persistence/EditorManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"
#include "scene/SceneAssets.h"
#include "scene/SceneData.h"
#include "scene/Sounds.h"

namespace nb {
namespace {

void Walk(GameObject& obj, const std::function<void(GameObject&)>& visit) {
    visit(obj);
    for (int i = 0; i < obj.ChildCount(); ++i) Walk(obj.Child(i), visit);
}

TEST(Looks, EveryMeshAndSpriteTheSceneNamesIsThere) {
    HeadlessPlatform platform;
    Scene scene(platform.Get());
    const GameRefs refs = BuildGameScene(scene);
    // A copy of every template, so that the pieces' meshes are in the scene too.
    GameObject& shelf = scene.CreateObject("shelf");
    for (const Template& t : refs.ed->tileTemplates) scene.Instantiate(t, shelf);
    for (const Template& t : refs.ed->itemTemplates) scene.Instantiate(t, shelf);
    SceneAssets* assets = refs.controller->GetComponent<SceneAssets>();
    ASSERT_NE(assets, nullptr);
    for (const Template* t : {&assets->boulder, &assets->egg, &assets->ripple, &assets->boom})
        scene.Instantiate(*t, shelf);

    const LookLibrary looks = look::MakeGameLooks();
    std::set<std::string> missing;
    int meshes = 0;
    Walk(scene.Root(), [&](GameObject& obj) {
        for (int i = 0; i < obj.ComponentCount(); ++i) {
            if (const auto* r = dynamic_cast<const MeshRenderer*>(&obj.ComponentAt(i))) {
                ++meshes;
                if (looks.FindMesh(r->mesh, r->material.name) == nullptr) missing.insert("mesh " + r->mesh);
            }
            if (const auto* image = dynamic_cast<const Image*>(&obj.ComponentAt(i))) {
                // A button's image is its face, drawn by the front end.
                if (obj.GetComponent<Button>() != nullptr && (image->sprite == "button" || image->sprite.empty()))
                    continue;
                if (looks.FindSprite(image->sprite) == nullptr)
                    missing.insert("sprite '" + image->sprite + "' of " + obj.name);
            }
        }
    });
    EXPECT_GT(meshes, 20);
    EXPECT_TRUE(missing.empty()) << *missing.begin() << " (and " << missing.size() - 1 << " more)";
    for (const std::string sprite : {"egg", "eggLost"}) EXPECT_NE(looks.FindSprite(sprite), nullptr) << sprite;
    for (const std::string_view clip : sound::ClipNames()) EXPECT_EQ(looks.sounds.count(std::string(clip)), 1u) << clip;
}

// The WCAG contrast ratio of two colours, from their relative luminance.
double ContrastRatio(Color a, Color b) {
    const auto linear = [](float c) {
        const double v = c;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Looks, EggSlotsDifferByPattern) {
    const LookLibrary looks = look::MakeGameLooks();
    std::set<std::vector<int>> patterns;
    for (int slot = 0; slot < 4; ++slot) {
        const MeshData* egg = looks.FindMesh("egg", "egg" + std::to_string(slot));
        ASSERT_NE(egg, nullptr);
        ASSERT_NE(egg, looks.FindMesh("egg", "")) << "slot " << slot << " has no variant of its own";
        // Which faces keep their own colour: the pattern, which must stand out of every egg colour
        // (a contrast ratio of 3.5 or more) to be read on an egg a few pixels tall.
        std::vector<int> faces;
        int patterned = 0;
        for (size_t v = 0; v < egg->vertices.size(); v += 3) {
            faces.push_back(egg->vertices[v].tint == 0 ? 1 : 0);
            patterned += faces.back();
            if (faces.back() == 0) continue;
            for (const Color tint : scene::EggColors)
                EXPECT_GE(ContrastRatio(egg->vertices[v].color, tint), 3.5) << "slot " << slot << " on " << tint.r;
        }
        const double share = static_cast<double>(patterned) / static_cast<double>(faces.size());
        EXPECT_GT(share, 0.08) << "slot " << slot << ": too little pattern to see";
        EXPECT_LT(share, 0.6) << "slot " << slot << ": too little colour to see";
        patterns.insert(faces);
        EXPECT_NE(looks.FindSprite("egg/egg" + std::to_string(slot)), nullptr);
        EXPECT_NE(looks.FindSprite("eggLost/egg" + std::to_string(slot)), nullptr);
    }
    EXPECT_EQ(patterns.size(), 4u);
}

TEST(Looks, TouchButtonsCoverTheTenActions) {
    const LookLibrary looks = look::MakeGameLooks();
    std::set<std::string> names;
    for (const TouchButtonLook& b : looks.touchButtons) {
        names.insert(b.name);
        EXPECT_TRUE(ActionFromName(b.name).has_value()) << b.name;
        EXPECT_NE(looks.FindSprite(b.sprite), nullptr) << b.sprite;
    }
    EXPECT_EQ(names, (std::set<std::string>{"UP", "LEFT", "DOWN", "RIGHT", "RB", "LB", "A", "B", "Start", "Back"}));
}

}  // namespace
}  // namespace nb
