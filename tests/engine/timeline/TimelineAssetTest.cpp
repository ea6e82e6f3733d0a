/*
 * Parses small JSON texts with TimelineAsset::FromJson and checks the tracks, clips, markers and
 * error texts that come out. Faults are added to a list the caller passes in, and an asset still
 * comes back, so a caller has to look at both.
 */
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include "TimelineTestClips.h"

namespace engine {
namespace {

TEST(TimelineAsset, ReadsTracksClipFieldsAndMarkersAndDerivesTheDuration) {
    std::vector<AssetError> errors;
    auto t = TimelineAsset::FromJson(Json::parse(R"({"tracks": [
        {"type": "clip", "name": "Fly", "binding": "Node_Cam",
         "clips": [{"type": "Test.RecordingClip", "start": 1.5, "duration": 2.25, "label": "X"}]},
        {"type": "marker", "name": "Signals", "component": "Huewave.MainScript",
         "markers": [{"time": 4.5, "method": "OnTimeline", "int": 3}, {"time": 0.5, "method": "TimelinePause"}]},
        {"type": "activation", "name": "Cam", "binding": "Cams/Cam2", "clips": [{"start": 0, "duration": 1}]}]})"),
                                     "t.timeline.json", errors);
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    ASSERT_EQ(t->tracks.size(), 3u);
    // The JSON gives no "duration", so the latest end counts: the clip ends at 1.5 + 2.25 = 3.75,
    // the activation at 1 and the last marker at 4.5.
    EXPECT_DOUBLE_EQ(t->duration, 4.5);  // the last marker
    const TimelineClip& clip = t->tracks[0].clips[0];
    EXPECT_EQ(t->tracks[0].binding, "Node_Cam");
    EXPECT_DOUBLE_EQ(clip.end(), 3.75);
    // The cast is unchecked and relies on "Test.RecordingClip" having produced a RecordingClip.
    EXPECT_EQ(static_cast<testclips::RecordingClip*>(clip.asset.get())->label, "X");
    const TimelineTrack& markers = t->tracks[1];
    ASSERT_EQ(markers.markers.size(), 2u);
    // The JSON lists the marker at 4.5 first; parsing has sorted them by time.
    EXPECT_EQ(markers.markers[0].method, "TimelinePause");  // in time order
    EXPECT_FALSE(markers.markers[0].argument.has_value());
    EXPECT_EQ(markers.markers[1].argument, 3);
    EXPECT_EQ(markers.component, "Huewave.MainScript");
}

TEST(TimelineAsset, ReportsFaultsWithFileAndTrackAndKeepsTheRest) {
    struct Case {
        const char* json;
        const char* text;  // the expected error text
    } cases[] = {
        {R"({"tracks": [{"type": "audio", "name": "Music"}]})",
         "f.json: track 'Music': \"type\" must be clip, marker or activation, not 'audio'"},
        {R"({"tracks": [{"type": "clip", "name": "C", "clips": [{"type": "Test.RecordingClip", "start": -1, "duration": 1}]}]})",
         "f.json: track 'C', clip 0: needs a \"start\" and a \"duration\" in seconds, 0 or more"},
        {R"({"tracks": [{"type": "marker", "name": "M", "markers": [{"time": 1}]}]})",
         "f.json: track 'M', marker 0: needs a \"method\" text"},
        {R"({"tracks": [{"type": "marker", "name": "M", "markers": [{"time": 1, "method": "F", "int": 1.5}]}]})",
         "f.json: track 'M', marker 0: \"int\" must be an integer"},
        {R"({"tracks": [{"type": "activation", "name": "A", "postPlayback": "Maybe"}]})",
         "f.json: track 'A': \"postPlayback\" must be LeaveAsIs, Active, Inactive or Revert"},
        {R"({"duration": "long"})", "f.json: \"duration\" must be seconds, 0 or more"},
    };
    // Each text holds exactly one fault. The count is asserted first because the next check reads
    // errors[0], and the asset must exist despite the fault.
    for (const Case& c : cases) {
        std::vector<AssetError> errors;
        auto t = TimelineAsset::FromJson(Json::parse(c.json), "f.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].Text(), c.text);
        EXPECT_TRUE(t);
    }
}

}  // namespace
}  // namespace engine
