// The CPU scene renderer on tiny scenes: a camera whose box maps one world unit to one pixel of a
// 40 x 20 window, and square meshes made by hand. Coverage, the lit colours, softened edges, depth,
// see-through blending without seams, what is skipped and counted, the stretch, and when a picture
// is reused. And the game's own title scene drawn by one thread and by several, to the same pixel.
#include "platform/sdl/CpuSceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "scene/Looks.h"

namespace nb::sdl {
namespace {

constexpr int Width = 40, Height = 20;
constexpr uint32_t Unwritten = 0xDEADBEEF;

uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
int Red(uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}

// A 10 x 10 square in the x-y plane from its origin, facing the camera (or any normal a case wants),
// as two triangles that share the diagonal.
MeshData Square(MeshSurface surface, Vec3 normal = {0, 0, -1}, Color color = {}, float tint = 1) {
    MeshData mesh;
    mesh.surface = surface;
    const Vec3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (const Vec3& p : corners) mesh.vertices.push_back(MeshVertex{p, normal, color, tint});
    return mesh;
}

struct CpuFixture : ::testing::Test {
    HeadlessPlatform platform;
    Scene scene{platform.Get()};
    LookLibrary looks;
    CpuSceneRenderer renderer{looks};
    GameObject* camera = nullptr;
    Camera* lens = nullptr;
    std::vector<uint32_t> pixels;
    int pitch = Width;

    CpuFixture() {
        looks.light = {1, 1, 1, 1};
        looks.lightDirection = {0, 0, 1};  // towards the sun is towards the camera
        looks.meshes["solid"] = Square(MeshSurface::Solid, {0, 0, -1}, {0.4f, 0.4f, 0.4f, 1});
        looks.meshes["foam"] = Square(MeshSurface::Foam);
        looks.meshes["empty"] = MeshData{};
        // At (0, 0, -50) looking along +z with a half height of 10: pixel (x, y) has its centre at
        // world (x + 0.5 - 20, 9.5 - y).
        camera = &scene.CreateObject("camera");
        camera->SetLocalPosition({0, 0, -50});
        lens = &camera->AddComponent<Camera>();
        lens->orthographicSize = 10;
        renderer.SetRenderScale(1);
        renderer.SetQuality(0);  // the plain picture: no softened edges
    }

    // The square over world x and y from -5.5 to 4.5: pixel columns 14..23 and rows 5..14, with
    // pixel centres on its left and top edges and on its diagonal.
    MeshRenderer& Place(const std::string& mesh, float z = 0, Color material = {}) {
        GameObject& obj = scene.CreateObject(mesh);
        obj.SetLocalPosition({-5.5f, -5.5f, z});
        auto& r = obj.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = material;
        return r;
    }

    void Draw(float seconds = 0, int width = Width, int height = Height) {
        pixels.assign(static_cast<size_t>(pitch) * static_cast<size_t>(height), Unwritten);
        renderer.Render(scene, pixels.data(), width, height, pitch, seconds);
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * pitch + x)]; }
    uint32_t Sky() const {
        return Rgb(static_cast<int>(std::lround(looks.sky.r * 255)), static_cast<int>(std::lround(looks.sky.g * 255)),
                   static_cast<int>(std::lround(looks.sky.b * 255)));
    }
    int CountNot(uint32_t colour, int width = Width, int height = Height) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) != colour ? 1 : 0;
        return n;
    }
};

void ExpectNear(uint32_t actual, int r, int g, int b, int tolerance = 1) {
    EXPECT_NEAR(Red(actual), r, tolerance);
    EXPECT_NEAR(Green(actual), g, tolerance);
    EXPECT_NEAR(Blue(actual), b, tolerance);
}

TEST_F(CpuFixture, TheMeshCoversItsPixelsAndTheSkyTheRest) {
    Place("solid");
    Draw();
    const uint32_t sky = Sky();
    // Ambient halfway (the normal is level) plus the full sun: 0.4 * (1.14, 1.16, 1.22).
    const uint32_t face = At(18, 10);
    ExpectNear(face, 116, 118, 124);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool inside = x >= 14 && x <= 23 && y >= 5 && y <= 14;
            EXPECT_EQ(At(x, y), inside ? face : sky) << x << "," << y;
        }
    }
    EXPECT_EQ(renderer.DrawnCount(), 1);
    EXPECT_EQ(renderer.MissingCount(), 0);
}

TEST_F(CpuFixture, FromQualityOneTheEdgesAreSoftened) {
    Place("foam", 0, {1, 0, 0, 1});
    Draw();
    const std::vector<uint32_t> plain = pixels;
    renderer.SetQuality(1);
    Draw();
    // The square's pixels by its right and lower edges, and the sky's by its left and upper ones,
    // take some of their neighbours; the rest stay as they were.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // The square covers columns 14..23 and rows 5..14.
            const bool rows = y >= 5 && y <= 14, columns = x >= 14 && x <= 23;
            const bool nearEdge = ((x == 13 || x == 23) && rows) || ((y == 4 || y == 14) && columns);
            const bool changed = At(x, y) != plain[static_cast<size_t>(y * pitch + x)];
            EXPECT_EQ(changed, nearEdge) << x << "," << y;
        }
    }
}

struct LitCase {
    const char* name;
    Vec3 normal;
    Vec3 lightDirection;
    Color light;
    Color vertex;
    float tint;
    Color material;
    MeshSurface surface;
    int quality;
    int r, g, b;
};

TEST_F(CpuFixture, LitColoursFollowTheAmbientTheSunTheTintAndTheShine) {
    const Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, dark{0.2f, 0.2f, 0.2f, 1};
    const Vec3 up{0, 1, 0}, down{0, -1, 0}, side{1, 0, 0}, toCamera{0, 0, -1};
    const LitCase cases[] = {
        {"facing the sun from above", up, {0, -1, 0}, white, grey, 1, white, MeshSurface::Solid, 1, 158, 166, 179},
        {"facing the ground, no sun", down, {0, -1, 0}, white, grey, 1, white, MeshSurface::Solid, 1, 54, 51, 54},
        {"untinted keeps the vertex colour",
         down,
         {0, -1, 0},
         white,
         {1, 0.5f, 0.25f, 1},
         0,
         {0, 0, 0, 1},
         MeshSurface::Solid,
         1,
         107,
         51,
         27},
        {"fully tinted takes the material",
         down,
         {0, -1, 0},
         white,
         white,
         1,
         {0.5f, 1, 0, 1},
         MeshSurface::Solid,
         1,
         54,
         102,
         0},
        {"half tinted mixes them",
         down,
         {0, -1, 0},
         white,
         white,
         0.5f,
         {0, 0, 0, 1},
         MeshSurface::Solid,
         1,
         54,
         51,
         54},
        {"level, sun from the side", side, {-1, 0, 0}, white, grey, 1, white, MeshSurface::Solid, 1, 145, 148, 156},
        {"the light's colour", side, {-1, 0, 0}, {1, 0.5f, 0, 1}, grey, 1, white, MeshSurface::Solid, 1, 145, 108, 77},
        {"bright faces saturate", up, {0, -1, 0}, white, white, 1, white, MeshSurface::Solid, 1, 255, 255, 255},
        {"water at quality 0 is plainly lit",
         toCamera,
         {0, 0, 1},
         white,
         dark,
         1,
         white,
         MeshSurface::Water,
         0,
         58,
         59,
         62},
        {"water at quality 1 shines towards the eye",
         toCamera,
         {0, 0, 1},
         white,
         dark,
         1,
         white,
         MeshSurface::Water,
         1,
         198,
         199,
         202},
        {"water's rim where it turns away from the eye",
         up,
         {0, 0, 1},
         white,
         dark,
         1,
         white,
         MeshSurface::Water,
         1,
         86,
         94,
         104},
        {"foam is unlit", down, {0, -1, 0}, white, {0.2f, 0.4f, 0.6f, 1}, 1, white, MeshSurface::Foam, 1, 51, 102, 153},
    };
    MeshRenderer& square = Place("case");
    for (const LitCase& c : cases) {
        SCOPED_TRACE(c.name);
        looks.meshes["case"] = Square(c.surface, c.normal, c.vertex, c.tint);
        looks.lightDirection = c.lightDirection;
        looks.light = c.light;
        square.material.color = c.material;
        // A fresh renderer each time: the mesh was replaced under the same name.
        CpuSceneRenderer fresh(looks);
        fresh.SetRenderScale(1);
        fresh.SetQuality(c.quality);
        pixels.assign(static_cast<size_t>(Width * Height), Unwritten);
        fresh.Render(scene, pixels.data(), Width, Height, Width, 0);
        ExpectNear(At(18, 10), c.r, c.g, c.b);
    }
}

struct DepthCase {
    const char* name;
    const char* nearMesh;
    Color nearMaterial;
    const char* farMesh;
    bool nearFirst;
    int r, g, b;
};

TEST_F(CpuFixture, TheNearerSurfaceWinsInEitherOrder) {
    const Color red{1, 0, 0, 1}, halfRed{1, 0, 0, 0.5f};
    // The solid square lit blue is 0.4 * 1.22 of full blue; foam is unlit.
    const DepthCase cases[] = {
        {"solid, near made first", "solid", red, "solid", true, 116, 0, 0},
        {"solid, far made first", "solid", red, "solid", false, 116, 0, 0},
        {"see-through in front of solid", "foam", halfRed, "solid", true, 128, 0, 62},
        {"solid in front of see-through", "solid", red, "foam", false, 116, 0, 0},
        {"see-through over see-through, near made first", "foam", halfRed, "foam", true, 128, 0, 127},
        {"see-through over see-through, far made first", "foam", halfRed, "foam", false, 128, 0, 127},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform otherPlatform;
        Scene other(otherPlatform.Get());
        GameObject& cam = other.CreateObject("camera");
        cam.SetLocalPosition({0, 0, -50});
        cam.AddComponent<Camera>().orthographicSize = 10;
        auto place = [&](const char* mesh, float z, Color material) {
            GameObject& obj = other.CreateObject(mesh);
            obj.SetLocalPosition({-5.5f, -5.5f, z});
            auto& r = obj.AddComponent<MeshRenderer>();
            r.mesh = mesh;
            r.material.color = material;
        };
        const Color blue{0, 0, 1, 1};
        if (c.nearFirst) place(c.nearMesh, 5, c.nearMaterial);
        place(c.farMesh, 10, blue);
        if (!c.nearFirst) place(c.nearMesh, 5, c.nearMaterial);
        pixels.assign(static_cast<size_t>(Width * Height), Unwritten);
        renderer.Render(other, pixels.data(), Width, Height, Width, 0);
        ExpectNear(At(18, 10), c.r, c.g, c.b);
    }
}

struct SeamCase {
    const char* name;
    int width, height;
    float size;    // the camera's half height, in pixels as in world units
    float corner;  // of the square, in x and y
    float scale;
    int covered;
};

TEST_F(CpuFixture, ASeeThroughSquareBlendsOnceWithNoSeamOnItsDiagonal) {
    const SeamCase cases[] = {
        {"the small window", Width, Height, 10, -5.5f, 1, 100},
        // Long rows, and a square made four times larger by its object.
        {"a very wide window", 4096, 64, 32, -21.5f, 4, 1600},
    };
    MeshRenderer& square = Place("foam", 0, {1, 0, 0, 0.5f});
    for (const SeamCase& c : cases) {
        SCOPED_TRACE(c.name);
        lens->orthographicSize = c.size;
        square.Object().SetLocalPosition({c.corner, c.corner, 0});
        square.Object().SetLocalScale({c.scale, c.scale, 1});
        pitch = c.width;
        Draw(0, c.width, c.height);
        const uint32_t sky = Sky();
        const uint32_t blended = At(c.width / 2, c.height / 2);
        // Half red over the sky, alpha rounded to 128 of 255.
        ExpectNear(blended, static_cast<int>(std::lround((255 * 128 + Red(sky) * 127) / 255.0)),
                   static_cast<int>(std::lround(Green(sky) * 127 / 255.0)),
                   static_cast<int>(std::lround(Blue(sky) * 127 / 255.0)));
        int covered = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (At(x, y) == sky) continue;
                ++covered;
                EXPECT_EQ(At(x, y), blended) << x << "," << y;
            }
        }
        EXPECT_EQ(covered, c.covered);
    }
}

TEST_F(CpuFixture, SkipsFlattenedMeshesAndCountsMissingOnes) {
    Place("solid").Object().SetLocalScale({1, 1, 0});  // flat along the view: would still cover its square
    Place("nowhere");
    Place("empty");
    Draw();
    EXPECT_EQ(CountNot(Sky()), 0);
    EXPECT_EQ(renderer.DrawnCount(), 0);
    EXPECT_EQ(renderer.MissingCount(), 2);
}

TEST_F(CpuFixture, AtHalfScaleThePictureIsStretchedOverTheWholeTargetAndNoFurther) {
    pitch = Width + 3;
    renderer.SetRenderScale(0.5f);
    Place("foam", 0, {1, 0, 0, 1});
    Draw();
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < pitch; ++x) {
            if (x < Width) {
                EXPECT_NE(At(x, y), Unwritten) << x << "," << y;
            } else {
                EXPECT_EQ(At(x, y), Unwritten) << "padding " << x << "," << y;
            }
        }
    }
    // The square covers 5 x 5 pixels of the 20 x 10 picture, each shown as 2 x 2.
    EXPECT_EQ(CountNot(Sky()), 100);
    EXPECT_EQ(At(18, 10), Rgb(255, 0, 0));
    EXPECT_EQ(At(0, 0), Sky());
}

TEST_F(CpuFixture, RenderScaleAndQualityAreBroughtIntoRange) {
    const std::pair<float, float> scales[] = {
        {0.1f, 0.25f}, {0.6f, 0.6f}, {3, 1}, {NAN, CpuSceneRenderer::DefaultRenderScale}};
    for (const auto& [asked, kept] : scales) {
        renderer.SetRenderScale(asked);
        EXPECT_FLOAT_EQ(renderer.RenderScale(), kept);
    }
    const std::pair<int, int> qualities[] = {{-1, 0}, {1, 1}, {7, 2}};
    for (const auto& [asked, kept] : qualities) {
        renderer.SetQuality(asked);
        EXPECT_EQ(renderer.Quality(), kept);
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(CpuFixture&, MeshRenderer&)> change;
};

TEST_F(CpuFixture, AnUnchangedPictureIsNotRasterizedAgainButAnyChangeIs) {
    MeshRenderer& square = Place("solid");
    const ChangeCase cases[] = {
        {"camera moved",
         [](CpuFixture& f, MeshRenderer&) {
             f.camera->SetLocalPosition({1, 0, -50});
         }},
        {"camera turned",
         [](CpuFixture& f, MeshRenderer&) {
             f.camera->SetLocalEulerAngles({0, 10, 0});
         }},
        {"camera zoomed", [](CpuFixture& f, MeshRenderer&) { f.lens->orthographicSize = 8; }},
        {"mesh moved",
         [](CpuFixture&, MeshRenderer& s) {
             s.Object().SetLocalPosition({-4, -5.5f, 0});
         }},
        {"material changed",
         [](CpuFixture&, MeshRenderer& s) {
             s.material.color = {1, 0, 0, 1};
         }},
        {"mesh hidden", [](CpuFixture&, MeshRenderer& s) { s.Object().SetActive(false); }},
        {"mesh shown", [](CpuFixture&, MeshRenderer& s) { s.Object().SetActive(true); }},
        {"quality", [](CpuFixture& f, MeshRenderer&) { f.renderer.SetQuality(1); }},
        {"render scale", [](CpuFixture& f, MeshRenderer&) { f.renderer.SetRenderScale(0.5f); }},
        {"sky",
         [](CpuFixture& f, MeshRenderer&) {
             f.looks.sky = {0, 0, 0, 1};
         }},
    };
    Draw();
    EXPECT_EQ(renderer.RasterizedCount(), 1);
    Draw(1.0f);  // time alone moves nothing below quality 2
    EXPECT_EQ(renderer.RasterizedCount(), 1);
    EXPECT_EQ(renderer.DrawnCount(), 1);
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> before = pixels;
        const int count = renderer.RasterizedCount();
        c.change(*this, square);
        Draw();
        EXPECT_EQ(renderer.RasterizedCount(), count + 1);
        EXPECT_NE(pixels, before);
        const std::vector<uint32_t> after = pixels;
        Draw();
        EXPECT_EQ(renderer.RasterizedCount(), count + 1);
        EXPECT_EQ(pixels, after);  // the kept picture is shown again
    }
    // A window of another size.
    const int count = renderer.RasterizedCount();
    Draw(0, Width / 2, Height / 2);
    EXPECT_EQ(renderer.RasterizedCount(), count + 1);
}

TEST_F(CpuFixture, MovingWaterIsDrawnAnewEveryFrameAtQualityTwo) {
    looks.meshes["water"] = Square(MeshSurface::Water, {0, 1, 0}, {0.2f, 0.4f, 0.6f, 1});
    Place("water");
    renderer.SetQuality(2);
    Draw(0);
    const uint32_t first = At(18, 10);
    Draw(0.7f);
    EXPECT_EQ(renderer.RasterizedCount(), 2);
    EXPECT_NE(At(18, 10), first);
}

TEST(CpuSceneRendererThreads, EveryNumberOfThreadsDrawsTheSamePixelsAsOne) {
    // The title's board, water and turning camera: thousands of triangles of every kind, solid and
    // see-through, across every band's edge; sizes whose rows do not divide evenly into bands.
    HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
    Scene scene(platform.Get());
    BuildGameScene(scene);
    for (int i = 0; i < 40; ++i) platform.Step(scene);
    const LookLibrary looks = look::MakeGameLooks(false);
    struct Case {
        int width, height, quality;
        float scale;
    };
    const Case cases[] = {{1280, 720, 1, 0.75f}, {517, 301, 2, 1.0f}, {333, 999, 0, 0.5f}, {64, 9, 1, 1.0f}};
    for (const Case& c : cases) {
        std::vector<uint32_t> one, many;
        for (const int threads : {1, 2, 3, 7}) {
            CpuSceneRenderer renderer(looks, threads);
            ASSERT_EQ(renderer.Threads(), threads);
            renderer.SetQuality(c.quality);
            renderer.SetRenderScale(c.scale);
            std::vector<uint32_t>& pixels = threads == 1 ? one : many;
            pixels.assign(static_cast<size_t>(c.width) * static_cast<size_t>(c.height), Unwritten);
            renderer.Render(scene, pixels.data(), c.width, c.height, c.width, 1.25f);
            ASSERT_GT(renderer.DrawnCount(), 20);
            if (threads == 1) continue;
            size_t differ = 0;
            for (size_t i = 0; i < one.size(); ++i) differ += one[i] != many[i] ? 1 : 0;
            EXPECT_EQ(differ, 0u) << c.width << "x" << c.height << " quality " << c.quality << " on " << threads
                                  << " threads";
        }
    }
}

TEST(CpuSceneRendererThreads, TheOverlayDrawsOverEveryRowOnceAfterItsPictureIsThere) {
    // Window rows that the bands of the picture would share or miss at a stretch that does not divide
    // evenly, on one thread and on several: each row handed over once, already stretched.
    HeadlessPlatform platform(HeadlessOptions{"", std::string(NB_BINARY_DIR) + "/assets", 1});
    Scene scene(platform.Get());
    BuildGameScene(scene);
    for (int i = 0; i < 10; ++i) platform.Step(scene);
    const LookLibrary looks = look::MakeGameLooks(false);
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {{640, 360, 0.75f}, {203, 517, 1.0f}, {331, 97, 0.3f}};
    struct Seen {
        std::vector<std::atomic<int>> rows;
        std::atomic<int> unstretched{0};
        explicit Seen(int height) : rows(static_cast<size_t>(height)) {}
    };
    for (const Case& c : cases) {
        for (const int threads : {1, 3, 7}) {
            CpuSceneRenderer renderer(looks, threads);
            renderer.SetRenderScale(c.scale);
            std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * static_cast<size_t>(c.height), Unwritten);
            // Twice: a picture rasterized anew, then the same picture shown again.
            for (int frame = 0; frame < 2; ++frame) {
                Seen seen(c.height);
                auto draw = [](void* context, uint32_t* rows, int width, int, int pitch, int begin, int end) {
                    auto& s = *static_cast<Seen*>(context);
                    for (int y = begin; y < end; ++y) {
                        s.rows[static_cast<size_t>(y)].fetch_add(1);
                        const uint32_t* row = rows + static_cast<ptrdiff_t>(y) * pitch;
                        if (std::find(row, row + width, Unwritten) != row + width) s.unstretched.fetch_add(1);
                    }
                };
                std::fill(pixels.begin(), pixels.end(), Unwritten);
                renderer.Render(scene, pixels.data(), c.width, c.height, c.width, 0.5f, CpuOverlay{draw, &seen});
                EXPECT_EQ(renderer.RasterizedCount(), 1);
                EXPECT_EQ(seen.unstretched.load(), 0) << c.width << "x" << c.height << " on " << threads;
                for (int y = 0; y < c.height; ++y)
                    ASSERT_EQ(seen.rows[static_cast<size_t>(y)].load(), 1)
                        << "row " << y << " of " << c.width << "x" << c.height << " on " << threads << " threads";
            }
        }
    }
}

}  // namespace
}  // namespace nb::sdl
