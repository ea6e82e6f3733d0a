/*
 * Keeps the spreading stains as a queue on a circular list of preallocated records. Live stains
 * run from m_header up to, but not including, m_tail, so equal pointers mean empty. Initial must
 * build the ring before Add has any effect; after that, adding and dropping only move the two
 * pointers. OnUpdate walks the live span once per call and has each stain paint itself through the
 * context's painter.
 */
#include "game/brush/BrushRiseList.h"

#include "engine/core/Time.h"
#include "game/brush/BrushDraw.h"
#include "game/components/Context.h"

namespace Huewave::BrushCode {

void BrushRiseList::BrushRise::Init(engine::Vector2 vec2, const engine::Color& color, float brushSizeStart,
                                    float brushDiffuse, float brushSizeEnd) {
    m_brushSize = brushSizeStart;
    m_brushDiffuse = brushDiffuse;
    m_vec2 = vec2;
    m_color = color;
    m_brushSizeEnd = brushSizeEnd;
}

// Growth also runs without a painter, so stains still expire. Starting at 0.05, growing 0.1 per
// second and ending at 0.2, a stain lasts about 1.5 s.
void BrushRiseList::BrushRise::DrawBrush(BrushDraw* brushDraw) {
    if (brushDraw) brushDraw->Droplet(m_vec2, m_brushSize, m_color);
    m_brushSize += m_brushDiffuse * engine::Time::deltaTime();
}

void BrushRiseList::Initial() {
    m_records = std::make_unique<BrushRise[]>(kRecords);
    for (int i = 0; i + 1 < kRecords; ++i)
        m_records[i].m_next = &m_records[i + 1];
    m_records[kRecords - 1].m_next = &m_records[0];
    m_header = &m_records[0];
    m_tail = m_header;
}

void BrushRiseList::Add(engine::Vector2 vec2, const engine::Color& color, float brushSizeStart,
                        float brushDiffuse, float brushSizeEnd) {
    if (!m_tail) return;  // before Initial there is no ring to add to
    // One record always stays free, otherwise a full ring would look empty. With 60 live stains
    // the oldest is given up here.
    if (m_tail->m_next == m_header) m_header = m_header->m_next;
    m_tail->Init(vec2, color, brushSizeStart, brushDiffuse, brushSizeEnd);
    m_tail = m_tail->m_next;
    ++m_nAdded;
}

void BrushRiseList::Remove() {
    if (m_header != m_tail) m_header = m_header->m_next;
}

void BrushRiseList::RemoveAll() {
    // The records keep their old contents; Init overwrites them on reuse.
    m_tail = m_header;
}

void BrushRiseList::OnUpdate() {
    BrushDraw* painter = Context::GetInstance()->BrushDraw.get();
    for (BrushRise* rise = m_header; rise && rise != m_tail; rise = rise->m_next) {
        rise->DrawBrush(painter);
        // Remove moves only m_header and leaves the links alone, so the walk can go on from this
        // record.
        if (rise->IsFinish()) Remove();
    }
}

int BrushRiseList::Count() const {
    int n = 0;
    for (const BrushRise* rise = m_header; rise && rise != m_tail; rise = rise->m_next)
        ++n;
    return n;
}

}  // namespace Huewave::BrushCode
