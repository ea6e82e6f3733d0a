#pragma once
// The shipped attribution SDK: records its start in the "attribution" outbox. Its scene component
// (AttributionComponent) is looked up in the loaded scenes.
#include "services/sdk/IAttribution.h"
#include "services/sdk/OutboxFile.h"

namespace sdk {

class AttributionOutbox : public IAttribution {
public:
    static constexpr const char* kRole = "attribution";

    std::optional<AttributionPlacement> FindSceneComponent() override;
    void Start(const AttributionConfig& config) override;

    // The start line; `startedBy` tells a start by the game from one by the placed component.
    static void WriteStart(OutboxFile& outbox, const AttributionConfig& config, const char* startedBy);

private:
    OutboxFile m_outbox{kRole};
};

}  // namespace sdk
