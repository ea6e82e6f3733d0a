#pragma once
// The attribution SDK as the game reaches it: its scene component (if one is placed), a start
// configuration, and start. AttributionSDK is the only caller; AttributionOutbox is the shipped one.
#include <optional>
#include <string>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
const char* ToString(AttributionEnvironment environment);
const char* ToString(AttributionLogLevel level);

class AttributionConfig {
public:
    AttributionConfig(std::string appToken, AttributionEnvironment environment, bool allowSuppressLogLevel)
        : m_appToken(std::move(appToken)),
          m_environment(environment),
          m_allowSuppressLogLevel(allowSuppressLogLevel) {}

    void SetLogLevel(AttributionLogLevel level) { m_logLevel = level; }
    void SetSendInBackground(bool on) { m_sendInBackground = on; }
    void SetEventBufferingEnabled(bool on) { m_eventBuffering = on; }

    const std::string& appToken() const { return m_appToken; }
    AttributionEnvironment environment() const { return m_environment; }
    bool allowSuppressLogLevel() const { return m_allowSuppressLogLevel; }
    AttributionLogLevel logLevel() const { return m_logLevel; }
    bool sendInBackground() const { return m_sendInBackground; }
    bool eventBuffering() const { return m_eventBuffering; }

private:
    std::string m_appToken;
    AttributionEnvironment m_environment;
    bool m_allowSuppressLogLevel;
    AttributionLogLevel m_logLevel = AttributionLogLevel::Info;
    bool m_sendInBackground = false;
    bool m_eventBuffering = false;
};

// The SDK's scene component as found: its start-manually flag.
struct AttributionPlacement {
    bool startManually = false;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    // The SDK's component in a loaded scene, or nothing when none is placed.
    virtual std::optional<AttributionPlacement> FindSceneComponent() = 0;
    virtual void Start(const AttributionConfig& config) = 0;
};

}  // namespace sdk
