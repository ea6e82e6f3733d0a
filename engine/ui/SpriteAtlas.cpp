/*
 * Turns a PNG and a JSON sprite list into named sprites that share one texture. A lookup by
 * "Atlas/sprite" splits the string, loads the atlas through a process-wide cache, and picks the
 * sprite from the atlas's map. Loading finds both files, reads the JSON, decodes the PNG and hands
 * them to the parser, which checks each entry against the image size. Failures come back as
 * nullptr with a message written through the optional error pointer.
 */
#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

// Divides the pixel rect by the texture size: x = 64 in a 256 pixel wide texture gives 0.25.
// Without a usable texture size it returns the whole 0..1 square, which also avoids dividing by
// zero.
Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

namespace {

// The map is built at the first call, so it exists whenever it is first needed. It holds
// shared_ptrs, so a cached atlas lives until ClearCache even when nobody else uses it.
std::map<std::string, std::shared_ptr<SpriteAtlas>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>> s_cache;
    return s_cache;
}

// Succeeds only for an array of exactly `n` numbers. On failure `out` may be partly written, so
// callers must not use it then.
bool Numbers(const nlohmann::json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// All or nothing: the first bad entry rejects the whole atlas. It does not touch the cache; Load
// stores the result.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& name, const std::string& json,
                                                   std::shared_ptr<Texture2D> texture,
                                                   const std::string& what, std::string* error) {
    auto fail = [&](const std::string& m) -> std::shared_ptr<SpriteAtlas> {
        if (error) *error = what + ": " + m;
        return nullptr;
    };
    // Must come first, because the rect checks below need the texture's size.
    if (!texture) return fail("no texture");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const std::exception& e) {
        return fail(std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array())
        return fail("needs a \"sprites\" array");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_name = name;
    atlas->m_texture = texture;
    // The height also flips the rows further down: in a 256 pixel high image, y = 10 from the top
    // with height 32 becomes 256 - 10 - 32 = 214 from the bottom.
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    size_t index = 0;
    for (const auto& s : doc["sprites"]) {
        // Entries without a name can be reported only by their position, counted from 0.
        const std::string at = "sprite " + std::to_string(index++);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return fail(at + " needs a \"name\"");
        const std::string spriteName = s["name"].get<std::string>();
        float r[4];
        if (!s.contains("rect") || !Numbers(s["rect"], 4, r))
            return fail("sprite '" + spriteName + "' needs \"rect\": [x, y, width, height]");
        // Touching the right or bottom edge is allowed; an empty rect is not.
        if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > tw || r[1] + r[3] > th)
            return fail("sprite '" + spriteName + "' lies outside the " + std::to_string(texture->width()) +
                        "x" + std::to_string(texture->height()) + " image");
        float b[4] = {0, 0, 0, 0};
        if (s.contains("border") && !Numbers(s["border"], 4, b))
            return fail("sprite '" + spriteName + "' needs \"border\": [left, bottom, right, top]");
        // Opposite borders may add up to the full sprite size, which leaves no stretchable middle.
        // A missing border stays at four zeros and passes.
        if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > r[2] || b[1] + b[3] > r[3])
            return fail("sprite '" + spriteName + "' has a border larger than the sprite");
        // Without this check emplace would silently keep the first of two equal names.
        if (atlas->m_sprites.count(spriteName)) return fail("sprite '" + spriteName + "' is listed twice");
        auto sprite = std::make_shared<Sprite>();
        sprite->name = spriteName;
        sprite->atlasName = name;
        sprite->texture = texture;
        // Files count rows from the top; textures from the bottom.
        sprite->rect = Rect(r[0], th - r[1] - r[3], r[2], r[3]);
        sprite->border = Vector4(b[0], b[1], b[2], b[3]);
        atlas->m_sprites.emplace(spriteName, std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& name, std::string* error) {
    // A hit leaves `error` untouched, so callers should judge by the returned pointer.
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    auto fail = [&](const std::string& m) -> std::shared_ptr<SpriteAtlas> {
        if (error) *error = m;
        return nullptr;
    };
    // Checked before the name is used to locate files.
    if (!AssetPaths::IsSafeRelative(name))
        return fail("sprite atlas '" + name + "': not a plain resource name");
    const std::string png = Resources::Locate(name, ".png");
    const std::string jsonPath = Resources::Locate(name, ".json");
    if (png.empty() || jsonPath.empty())
        return fail("sprite atlas '" + name + "': needs Resources/" + name + ".png and Resources/" + name +
                    ".json");
    std::string json, why;
    if (!AssetFile::Read(jsonPath, json, why))
        return fail("sprite atlas '" + name + "': " + jsonPath + " " + why);
    std::shared_ptr<Texture2D> texture = Texture2D::LoadPNG(png, &why);
    if (!texture) return fail("sprite atlas '" + name + "': " + why);
    // FromJson writes `error` itself, with the JSON path in front of the message.
    auto atlas = FromJson(name, json, texture, jsonPath, error);
    // Failures are not cached, so a later call tries the files again.
    if (atlas) Cache()[name] = atlas;
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& atlasAndSprite, std::string* error) {
    // Splits at the last slash, so the atlas name may contain folders: "ui/icons/coin" is sprite
    // "coin" in atlas "ui/icons".
    const size_t slash = atlasAndSprite.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == atlasAndSprite.size()) {
        if (error) *error = "sprite '" + atlasAndSprite + "': write it as \"Atlas/sprite\"";
        return nullptr;
    }
    auto atlas = Load(atlasAndSprite.substr(0, slash), error);
    if (!atlas) return nullptr;
    auto sprite = atlas->GetSprite(atlasAndSprite.substr(slash + 1));
    if (!sprite && error)
        *error =
            "sprite atlas '" + atlas->name() + "' has no sprite '" + atlasAndSprite.substr(slash + 1) + "'";
    return sprite;
}

// Atlases and sprites still held elsewhere stay alive; the next Load of a name builds a new atlas
// with new sprites.
void SpriteAtlas::ClearCache() {
    Cache().clear();
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = m_sprites.find(spriteName);
    return it == m_sprites.end() ? nullptr : it->second;
}

// Names come out in sorted order, as the map keeps them, not in file order.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : m_sprites)
        out.push_back(n);
    return out;
}

}  // namespace engine::ui
