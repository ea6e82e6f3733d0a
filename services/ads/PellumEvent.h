#pragma once
// Names of the publisher's event categories and events, for a caller of PellumInterface::PellumEvent.
// Nothing in the game sends them yet.
class PellumEvent {
public:
    // Categories.
    static constexpr const char* Sort_Basic = "basic";
    static constexpr const char* Sort_Ad = "ad";
    static constexpr const char* Sort_Stage = "stage";
    static constexpr const char* Sort_Behaviour = "behaviour";

    // Ad events.
    static constexpr const char* Ad_Impression = "ad_impression";
    static constexpr const char* Ad_Click = "ad_click";
    static constexpr const char* Ad_Result = "ad_result";

    // Stage and behaviour events.
    static constexpr const char* Stage_Start = "stage_start";
    static constexpr const char* Stage_End = "stage_end";
    static constexpr const char* Store_Open = "store_open";
    static constexpr const char* Store_Buy = "store_buy";
    static constexpr const char* Upgrade = "upgrade";
};
