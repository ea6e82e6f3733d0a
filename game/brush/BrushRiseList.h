#pragma once
// The stains that are still spreading on the garment: a fixed ring of 61 records (60 live at most),
// each redrawn every frame a little larger until it reaches its end size. Droppers add, the level
// driver steps it once per frame, the dye bath empties it. Adding and stepping never allocate.
#include <memory>

#include "engine/math/MathTypes.h"

namespace Huewave::BrushCode {

class BrushDraw;

class BrushRiseList {
public:
    class BrushRise {
    public:
        engine::Vector2 m_vec2{0, 0};  // centre, texture space
        float m_brushSize = 0;         // current half-size, texture units
        float m_brushDiffuse = 0;      // growth, texture units per second of game time
        float m_brushSizeEnd = 0;      // half-size beyond which the stain is finished
        engine::Color m_color{1, 1, 1, 1};
        BrushRise* m_next = nullptr;

        void Init(engine::Vector2 vec2, const engine::Color& color, float brushSizeStart, float brushDiffuse,
                  float brushSizeEnd);
        // Draws at the current size, then grows by this frame's share.
        void DrawBrush(BrushDraw* brushDraw);
        bool IsFinish() const { return m_brushSize > m_brushSizeEnd; }
    };

    static constexpr int kRecords = 61;

    BrushRise* m_header = nullptr;  // oldest live stain
    BrushRise* m_tail = nullptr;    // next free record
    int m_nAdded = 0;               // stains started with this list (the play report's count)

    // Builds a fresh ring; stains of an earlier ring are dropped.
    void Initial();
    void Add(engine::Vector2 vec2, const engine::Color& color, float brushSizeStart, float brushDiffuse,
             float brushSizeEnd);
    void Remove();
    void RemoveAll();
    // Draws and grows every live stain with the context's painter.
    void OnUpdate();

    int Count() const;
    bool IsEmpty() const { return m_header == m_tail; }

private:
    std::unique_ptr<BrushRise[]> m_records;
};

}  // namespace Huewave::BrushCode
