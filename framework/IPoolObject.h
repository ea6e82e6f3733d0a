#pragma once
// What a pooled object exposes to its pool: its bookkeeping record.
#include "framework/PoolData.h"

namespace MoxUtils::AutoPoolCode {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual PoolData& GetPoolData() = 0;
};

}  // namespace MoxUtils::AutoPoolCode
