/*
 * Checks how animator controllers are read from JSON, both from text and from the shipped files.
 * Faults are appended to a list given by the caller, with the file, the place inside it and a
 * message. A faulty description parsed from text still gives a controller, while a file that
 * cannot be loaded gives null.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimatorController, ReportsEachFaultWithFileAndPlaceAndKeepsTheSoundParts) {
    struct Case {
        const char* json;
        const char* where;    // expected object path of the error
        const char* message;  // expected part of its message
    } cases[] = {
        {R"({"states": []})", "", "no states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A'", "declared twice"},
        {R"({"states": [{"name": "A", "pose": {"Arm": {"rotation": [1, 2]}}}]})", "state 'A', path 'Arm'",
         "Euler angles"},
        {R"({"states": [{"name": "A", "pose": {"Arm": {"colour": [1, 2, 3]}}}]})", "state 'A', path 'Arm'",
         "unknown member 'colour'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "B", "to": "A", "exitTime": 1}]})",
         "transition 0", "names no state: 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "Pose"}]}]})",
         "transition 0", "undeclared parameter 'Pose'"},
        {R"({"parameters": [{"name": "On", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "On", "mode": "Greater", "value": 1}]}]})",
         "transition 0", "does not suit"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "transition 0", "fire every frame"},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})", "parameter 'P'",
         "type must be"},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "", "defaultState"},
    };
    // Each description has a single fault, so exactly one error also shows that a fault is not
    // reported again by a later check. A transition with neither a condition nor an exit time, for
    // instance, gives only the "fire every frame" error.
    for (const Case& c : cases) {
        std::vector<AssetError> errors;
        auto controller = AnimatorController::FromJson(Json::parse(c.json), "x.animator.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].file, "x.animator.json");
        // The place must match in full, and it is empty for faults of the whole file, such as a
        // default state that does not exist. The message is matched by a part only, so its wording
        // can change around that part.
        EXPECT_EQ(errors[0].objectPath, c.where) << c.json;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        ASSERT_TRUE(controller);
    }
}

TEST(AnimatorController, ShippedControllersLoadCleanly) {
    for (const char* path :
         {"animators/Girl.animator.json", "animators/Stamp.animator.json", "animators/Ropes.animator.json"}) {
        std::vector<AssetError> errors;
        auto c = AnimatorController::Load(path, errors);
        ASSERT_TRUE(c) << path;
        // The streamed text is evaluated only when the check fails, and then the list has a first
        // element.
        EXPECT_TRUE(errors.empty()) << errors.front().Text();
        // The first result is still held here, so the second load must return the same object and
        // not a new copy.
        EXPECT_EQ(AnimatorController::Load(path, errors), c);  // shared while alive
    }
    std::vector<AssetError> errors;
    EXPECT_FALSE(AnimatorController::Load("../etc/passwd", errors));
    EXPECT_FALSE(AnimatorController::Load("animators/Missing.animator.json", errors));
    // The list is not cleared between loads: the two failures add one error each.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace engine
