#pragma once
// A resource counter of the UI scene: one item's icon and count from the save record. It follows the
// item-count events with a 2 s count animation shown as "+N", from the count it shows to its own
// item's new count; changes of other items leave it alone.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/IEvent.h"

class UIGameResource : public engine::Behaviour {
public:
    static constexpr float kAnimSeconds = 2.0f;  // seconds of game time

    engine::Ref<engine::ui::Image> m_icon;
    engine::Ref<engine::ui::Text> m_count;
    int m_itemID = 0;

    // Handler of Logic_AddItem and Logic_ReduceItem; always true.
    bool CountChanged(IEvent& evt);
    // Animates `text` from `startValue` to `targetValue` over 2 s, writing "+" and the floor.
    void IncreaseAnim(engine::Ref<engine::ui::Text> text, int startValue, int targetValue);

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    int BagCount() const;

    int m_known = 0;    // the item's count as last taken from the bag
    float m_shown = 0;  // the number the text shows now
};
