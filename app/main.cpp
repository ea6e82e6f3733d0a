// huewave: the game (play), and the tester and authoring tools around it.
#include "app/CommandRegistry.h"

int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv);
}
