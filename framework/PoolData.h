#pragma once
// The pool's bookkeeping on one pooled copy: whether it is handed out, and a key slot for callers.
#include <string>

namespace MoxUtils::AutoPoolCode {

class PoolData {
public:
    void SetUsing(bool isUsing) { m_bIsUsing = isUsing; }
    void SetKey(std::string key) { m_key = std::move(key); }
    bool IsUsing() const { return m_bIsUsing; }
    bool IsKeyEqual(const std::string& key) const { return m_key == key; }

private:
    bool m_bIsUsing = false;
    std::string m_key;
};

}  // namespace MoxUtils::AutoPoolCode
