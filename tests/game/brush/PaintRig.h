#pragma once
// The painting tests' level: the run rig of RunLevel with the real garment mesh and material, the
// level's painting materials in DataConfig, a runner (which gives the garment its mesh collider) and
// a painter registered in the Context, on the offscreen GPU device.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/player/Player.h"
#include "tests/game/RunLevel.h"

namespace Huewave::testing {

inline std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
    std::string error;
    auto m = engine::Material::Load(path, &error);
    EXPECT_TRUE(m) << error;
    return m;
}

struct PaintRig : RunLevel {
    explicit PaintRig(engine::testing::HeadlessWorld& world) : RunLevel(world) {
        std::string error;
        auto mesh = engine::Mesh::Load("meshes/Garment.gltf", &error);
        EXPECT_TRUE(mesh) << error;
        garment->SetSharedMesh(mesh);
        garment->SetSharedMaterial(LoadMaterial("materials/Garment.mat.json"));
        config->matBrush = LoadMaterial("materials/Brush.mat.json");
        config->matDecal = LoadMaterial("materials/Decal.mat.json");
        config->matDecalLogo = LoadMaterial("materials/DecalLogo.mat.json");
        config->matCloth2 = LoadMaterial("materials/Cloth2.mat.json");
        config->matSink = LoadMaterial("materials/Sink.mat.json");
        context->player = std::make_shared<PlayerCode::Player>();
        context->BrushDraw = std::make_shared<BrushCode::BrushDraw>();
        context->BrushRiseList = std::make_shared<BrushCode::BrushRiseList>();
        painter = context->BrushDraw.get();
    }

    BrushCode::BrushDraw* painter;
};

// All pixels of a target as RGBA bytes, rows bottom first.
struct Pixels {
    explicit Pixels(engine::RenderTexture& rt) : width(rt.width()), height(rt.height()) {
        engine::RenderTexture* previous = engine::RenderTexture::active();
        engine::RenderTexture::SetActive(&rt);
        engine::Texture2D img(width, height, engine::TextureFormat::RGBA32);
        img.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
        engine::RenderTexture::SetActive(previous);
        bytes = img.GetRawTextureData();
    }
    std::array<int, 4> At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }
    // Pixel at texture coordinate (u, v).
    std::array<int, 4> Uv(float u, float v) const {
        return At(static_cast<int>(u * static_cast<float>(width)),
                  static_cast<int>(v * static_cast<float>(height)));
    }
    int width, height;
    std::vector<uint8_t> bytes;
};

// RGBA bytes within `tolerance` per channel.
inline ::testing::AssertionResult Close(const std::array<int, 4>& got, const std::array<int, 4>& want,
                                        int tolerance = 2) {
    for (size_t i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3] << "), want ("
                   << want[0] << ", " << want[1] << ", " << want[2] << ", " << want[3] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace Huewave::testing
