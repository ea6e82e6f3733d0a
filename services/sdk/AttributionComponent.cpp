/*
 * Registers a scene component that, on waking, builds a production configuration and writes the
 * start line itself, unless its reflected flag is set to leave the start to other code.
 */
#include "services/sdk/AttributionComponent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "services/sdk/AttributionOutbox.h"
#include "services/sdk/SdkSettings.h"

namespace sdk {

HUEWAVE_COMPONENT(sdk::AttributionComponent, "Sdk.AttributionComponent");

void AttributionComponent::Awake() {
    if (startManually) return;
    AttributionConfig config(SdkSettings::Read(SettingKeys::kAttributionAppToken, IdForm::Decimal, 7),
                             AttributionEnvironment::Production, true);
    config.SetLogLevel(AttributionLogLevel::Error);
    config.SetSendInBackground(true);
    config.SetEventBufferingEnabled(true);
    // A local OutboxFile under the same role appends to the same file as AttributionOutbox, but
    // keeps its own failure flags.
    OutboxFile outbox(AttributionOutbox::kRole);
    AttributionOutbox::WriteStart(outbox, config, "component");
}

void AttributionComponent::Reflect(engine::FieldVisitor& v) {
    v.Field("startManually", startManually);
}

}  // namespace sdk
