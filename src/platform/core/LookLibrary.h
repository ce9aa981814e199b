// Everything the front end needs to show and sound the scene, by the names the scene uses: meshes
// (by mesh name, or "mesh/material" for a material's own variant of a mesh), sprites, the clips'
// samples, the on-screen buttons' places and the colours of the sky and the widgets. The game's looks
// fill it; the front end only reads it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"
#include "platform/core/SampleData.h"
#include "platform/core/SpriteData.h"

namespace nb {

// Where an on-screen button sits when the scene gives it no position of its own: canvas units from
// the centre of the reference canvas of each layout (1280 x 720 landscape, 800 x 1422 portrait); on a
// canvas of another shape a button keeps its distances to the nearest side and to the bottom.
struct TouchButtonLook {
    std::string name;  // the object's name: an action name
    Vec2 landscape;
    Vec2 portrait;
    float size = 96;
    std::string sprite;
};

// Colours of the widgets the front end draws itself (buttons, sliders, toggles, focus).
struct WidgetLook {
    Color face{0.98f, 0.97f, 0.93f, 0.95f};
    Color text{0.16f, 0.20f, 0.28f, 1};
    Color focus{1.0f, 0.80f, 0.10f, 1};
    Color disabled{0.70f, 0.70f, 0.70f, 0.6f};
    Color track{0.16f, 0.20f, 0.28f, 0.55f};
    Color shade{0, 0, 0, 0.25f};
    // Free-standing text (not on a button or a picture) is written on a plate of this colour.
    Color textPlate{0.06f, 0.09f, 0.17f, 0.85f};
    // The objects, by name, that dim the whole screen behind them while they show (panels over a
    // game), and the dimming's colour.
    std::vector<std::string> dimBehind;
    Color dim{0.03f, 0.05f, 0.10f, 0.55f};
};

// The box the sun's shadow map covers, looking along the light: square across the light around a
// centre, from the sun's place `sunDistance` out from the centre towards the sun, `nearDepth` to
// `farDepth` along the light. Shadows fall only inside it; the sharper the map, the smaller the box.
struct ShadowBox {
    Vec3 centre{0, 0, 0};
    float halfSize = 150;  // half its width and height, across the light
    float sunDistance = 400;
    float nearDepth = 1;
    float farDepth = 900;
};

struct LookLibrary {
    std::map<std::string, MeshData, std::less<>> meshes;
    std::map<std::string, SpriteData, std::less<>> sprites;
    std::map<std::string, SampleData, std::less<>> sounds;
    std::vector<TouchButtonLook> touchButtons;
    WidgetLook widgets;
    Color sky{0.55f, 0.80f, 0.95f, 1};
    Color light{1.0f, 0.97f, 0.90f, 1};
    Vec3 lightDirection{-0.4f, -1.0f, -0.25f};  // the way the sunlight travels
    ShadowBox shadowBox;                        // where the sun's shadows fall

    // The variant of `mesh` for `material` when there is one, else the mesh itself, else null.
    const MeshData* FindMesh(std::string_view mesh, std::string_view material) const {
        if (!material.empty()) {
            std::string key;
            key.reserve(mesh.size() + 1 + material.size());
            key.append(mesh).append("/").append(material);
            if (auto it = meshes.find(key); it != meshes.end()) return &it->second;
        }
        auto it = meshes.find(mesh);
        return it != meshes.end() ? &it->second : nullptr;
    }
    const SpriteData* FindSprite(std::string_view name) const {
        auto it = sprites.find(name);
        return it != sprites.end() ? &it->second : nullptr;
    }
};

}  // namespace nb
