#pragma once
// The testers' save tools behind `huewave save show|reset|pass`: they go through the game's own
// GameSaver and GameSaverStorage. Output (the record as JSON, results) goes to `out`, notes to `err`.
#include <ostream>

class SaveTool {
public:
    // Prints the record the game would load and says which copy it came from.
    static int Show(std::ostream& out, std::ostream& err);
    // Deletes the main copy and the backup.
    static int Reset(std::ostream& out, std::ostream& err);
    // Does what the win panel's next button does: passes the current level with score 0, which
    // saves when a next level exists; then prints the record.
    static int Pass(std::ostream& out, std::ostream& err);
};
