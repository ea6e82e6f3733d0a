/*
 * Turns timed ray hits into stains, sounds and short-lived spray objects. Initial, or EditorInit
 * in the level editor, must first resolve the colour and the ray's end, because Update returns
 * until m_bInit is set. Each due Update then casts the ray into hitInfo, adds a stain to the rise
 * list and calls CatchSound and Fx_Spray. CatchSound reads hitInfo itself, so it has to follow a
 * successful cast, and m_bCatching carries the contact from one test to the next.
 */
#include "game/road/RoadItemDroplet.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/TransformHelper.h"
#include "framework/GameSounds.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"

HUEWAVE_COMPONENT(Huewave::RoadItemCode::RoadItemDroplet, "Huewave.RoadItemCode.RoadItemDroplet");

namespace Huewave::RoadItemCode {

namespace {

// The level's colour table entry, or white with an error naming the dropper.
engine::Color ColourOf(const DataConfig* config, BrushCode::BrushColor index, engine::Transform* where) {
    // A negative index would wrap to a huge unsigned value, so the single comparison below rejects
    // both ends of the range.
    const auto i = static_cast<size_t>(index);
    if (config && i < config->brushColor.size()) return config->brushColor[i];
    engine::Debug::LogError("dropper '" + BK::TransformHelper::GetPath(where) + "': colour " +
                            std::to_string(static_cast<int>(index)) +
                            " is not in the level's brushColor table");
    return {1, 1, 1, 1};
}

// The dropper's visible dye (its child "Dye") wears the colour it paints, as an 8-bit target shows it,
// so the table is the one source of a dye's colour. The renderer's own copy takes it: droppers
// sharing a material never recolour each other.
void ShowDye(engine::Transform* dropper, const engine::Color& colour) {
    engine::Transform* dye = dropper->Find("Dye");
    engine::Renderer* renderer = dye ? dye->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return;
    using engine::Mathf::Clamp01;
    // Only the displayed dye is clamped: a table red of 1.5 shows as 1, while m_color still hands
    // 1.5 to the rise list.
    renderer->material()->SetColor(
        "_Color", {Clamp01(colour.r), Clamp01(colour.g), Clamp01(colour.b), Clamp01(colour.a)});
}

}  // namespace

void RoadItemDroplet::Reflect(engine::FieldVisitor& v) {
    RoadItem::Reflect(v);
    v.Field("m_BlockType", m_BlockType);
    v.Field("m_BrushColor", m_BrushColor);
    v.Field("m_BrushDelay", m_BrushDelay);
    v.Field("m_brushSizeStart", m_brushSizeStart);
    v.Field("m_brushDiffuse", m_brushDiffuse);
    v.Field("m_brushSizeEnd", m_brushSizeEnd);
    v.Field("m_Fx_Spray", m_Fx_Spray);
    v.Field("m_brushScatter", m_brushScatter);
    v.Method("EditorInit", &RoadItemDroplet::EditorInit);
}

void RoadItemDroplet::Initial() {
    m_color = ColourOf(Context::GetInstance()->DataConfig.get(), m_BrushColor, transform());
    ShowDye(transform(), m_color);
    // The end point is fixed here once and not updated later, so the dropper is expected to stay
    // where it is. Upright at height 12, its ray ends at height -8.
    m_vec3RayEnd = transform()->position() - kRayLength * transform()->up();
    m_nLayerMask = engine::LayerMask::GetMask("Player");
    m_bInit = true;
}

void RoadItemDroplet::EditorInit() {
    engine::SceneObject* holder = engine::SceneObject::Find("DataConfig");
    // A missing object or component leaves config null, which ColourOf answers with an error and
    // white.
    const DataConfig* config = holder ? holder->GetComponent<DataConfig>() : nullptr;
    m_color = ColourOf(config, m_BrushColor, transform());
    ShowDye(transform(), m_color);
    m_vec3RayEnd = transform()->position() - kRayLength * transform()->up();
    m_bInit = true;
}

void RoadItemDroplet::Update() {
    if (!m_bInit) return;
    const float now = engine::Time::time();
    if (now < m_timeNext) return;
    // Counted from the present time, not from the missed due time, so a slow frame causes no burst
    // of catch-up drops. With a delay of 0.1, a test at 1.03 makes the next one due at 1.13; a
    // delay of 0 tests every frame.
    m_timeNext = now + m_BrushDelay;
    if (!engine::Physics::Linecast(transform()->position(), m_vec3RayEnd, hitInfo, m_nLayerMask)) {
        // A miss ends the catch, so the next hit counts as a new one and sprays again.
        m_bCatching = false;
        return;
    }
    engine::Vector2 uv = hitInfo.textureCoord;
    // The random offset has a length of at most 1 before scaling, so m_brushScatter is the
    // greatest distance from the hit. The sound and the spray effect keep the exact hit point.
    if (m_brushScatter > 0) uv += m_brushScatter * engine::Random::InsideUnitCircle();
    int stain = 0;
    // Without a rise list no stain is made, but the sound and the effect still run, with stain
    // number 0.
    if (BrushCode::BrushRiseList* rise = Context::GetInstance()->BrushRiseList.get()) {
        rise->Add(uv, m_color, m_brushSizeStart, m_brushDiffuse, m_brushSizeEnd);
        stain = rise->m_nAdded;
    }
    CatchSound(stain);
    Fx_Spray(hitInfo.point);
}

// A catch (the garment coming under the stream) drips and sprays at once; while it stays under,
// a drip follows every kDripRepeat seconds, each stain at its own pitch.
void RoadItemDroplet::CatchSound(int stain) {
    const float now = engine::Time::time();
    if (!m_bCatching) GameSounds::PlayAt(SoundCue::Spray, transform()->position(), GetInstanceID());
    // A new catch ignores the waiting time. If it starts at 2.00 with tests every 0.04 s, the
    // tests at 2.04 and 2.08 stay silent, the one at 2.12 drips, and the next drip waits until
    // 2.22.
    if (!m_bCatching || now >= m_fNextDrip) {
        GameSounds::PlayAt(SoundCue::Catch, hitInfo.point, stain);
        m_fNextDrip = now + kDripRepeat;
    }
    m_bCatching = true;
}

void RoadItemDroplet::Fx_Spray(const engine::Vector3& position) {
    engine::SceneObject* original = m_Fx_Spray.get();
    if (!original) return;
    engine::SceneObject* fx = engine::Instantiate(original);
    if (!fx) return;
    // The template may be kept inactive in the scene, so the copy is switched on explicitly.
    fx->SetActive(true);
    fx->transform()->SetPosition(position);
    // The callback holds a Ref and checks it, so a copy already destroyed within the three seconds
    // is simply skipped.
    engine::Ref<engine::SceneObject> copy(fx);
    Invoke(engine::Delegate<void()>([copy] {
               if (engine::SceneObject* o = copy.get()) engine::Destroy(o);
           }),
           kSprayLifetime);
}

}  // namespace Huewave::RoadItemCode
