#pragma once
// Fixture of the tests that look at pixels: one headless device for the whole test binary, made on
// first use (a test fails when none can be made); each test starts with the screen bound. Pixels
// are read back as RGBA bytes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Device.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(HeadlessWorld::EnsureDevice(64, 64, &error)) << error;
        RenderTexture::SetActive(nullptr);
    }
    void TearDown() override { RenderTexture::SetActive(nullptr); }

    // The pixel at (x, y) of `rt` (origin bottom-left) as RGBA bytes.
    static std::array<int, 4> Pixel(RenderTexture& rt, int x, int y) {
        RenderTexture* previous = RenderTexture::active();
        RenderTexture::SetActive(&rt);
        Texture2D img(1, 1, TextureFormat::RGBA32);
        img.ReadPixels(Rect(static_cast<float>(x), static_cast<float>(y), 1, 1), 0, 0);
        RenderTexture::SetActive(previous);
        const auto& p = img.GetRawTextureData();
        return {p[0], p[1], p[2], p[3]};
    }
};

// Compares RGBA bytes with a tolerance of 1 per channel.
inline ::testing::AssertionResult Near(const std::array<int, 4>& got, const std::array<int, 4>& want) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[static_cast<size_t>(i)] - want[static_cast<size_t>(i)]) > 1)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3] << "), want ("
                   << want[0] << ", " << want[1] << ", " << want[2] << ", " << want[3] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
