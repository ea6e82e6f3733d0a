/*
 * Keeps a label in step with one item's count in the save record. Start subscribes to the add and
 * reduce events and takes the present count as its baseline; a later event re-reads the bag, and a
 * real change starts a tween that rewrites the label step by step. While a tween runs, m_shown
 * trails behind m_known.
 */
#include "panels/UIGameResource.h"

#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "flow/EventManager.h"
#include "foundation/Debugger.h"
#include "framework/GameItemManager.h"
#include "framework/GameSounds.h"
#include "persistence/GameSaver.h"

HUEWAVE_COMPONENT(UIGameResource, "UIGameResource");

// A missing record or an item the bag does not hold counts as 0.
int UIGameResource::BagCount() const {
    ObjPlayer* record = GameSaver::Instance()->Record();
    const ObjItem* item = record ? record->bag.GetItem(m_itemID) : nullptr;
    return item ? item->count : 0;
}

void UIGameResource::Start() {
    if (auto* bus = EventManager::Instance()) {
        bus->AddListener(EEventType::Logic_AddItem, EventHandle::Bind(this, &UIGameResource::CountChanged),
                         gameObject());
        bus->AddListener(EEventType::Logic_ReduceItem, EventHandle::Bind(this, &UIGameResource::CountChanged),
                         gameObject());
    }
    if (auto* items = GameItemManager::Instance()) items->SetItemIcon(m_itemID, m_icon.get());
    m_known = BagCount();
    m_shown = static_cast<float>(m_known);
    // The first text is the bare number, such as "500"; the "+" comes from the animation.
    if (m_count) m_count->SetText(std::to_string(m_known));
}

bool UIGameResource::CountChanged(IEvent&) {
    // The event does not name the item: a change of this counter's item is one that moved its count
    // in the bag. The bag already holds the new count when the event is raised.
    const int now = BagCount();
    if (now == m_known) return true;
    m_known = now;
    // Starts from the number on screen, not from the previous count: with 1100.7 shown and 2600
    // now in the bag, it runs from 1100 to 2600.
    IncreaseAnim(m_count, static_cast<int>(std::floor(m_shown)), now);
    return true;
}

void UIGameResource::IncreaseAnim(engine::Ref<engine::ui::Text> text, int startValue, int targetValue) {
    engine::Tween::Sequence()
        .Append(static_cast<float>(startValue), static_cast<float>(targetValue), kAnimSeconds,
                [this, text](float v) {
                    BK::Debugger::LogError("aaaaaaaa {0}", v);
                    // Each step of the count ticks, at the coin cue's own pace.
                    const long long shown = static_cast<long long>(std::floor(v));
                    // Compares whole numbers, so 7.2 to 7.9 is silent and 7.9 to 8.1 plays the cue
                    // once. m_shown must still hold the previous step here, which is why it is
                    // updated only afterwards.
                    if (shown != static_cast<long long>(std::floor(m_shown)))
                        GameSounds::Play(SoundCue::Coin, static_cast<int>(shown));
                    m_shown = v;
                    if (text) text->SetText("+" + std::to_string(static_cast<long long>(std::floor(v))));
                })
        .SetLink(this);
}

void UIGameResource::Reflect(engine::FieldVisitor& v) {
    v.Field("m_icon", m_icon);
    v.Field("m_count", m_count);
    v.Field("m_itemID", m_itemID);
}
