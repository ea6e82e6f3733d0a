// huewave scene check FILE...: validates scene and template files as the game would load them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRegistry.h"
#include "engine/assets/SceneFile.h"

namespace {

// Goes through all the files even after a bad one, so one run lists every error. Errors go to
// stderr and the "ok" lines to stdout. The counter counts files, not errors, and only decides
// between exit code 1 and 0.
int Check(const std::vector<std::string>& files) {
    int bad = 0;
    for (const std::string& f : files) {
        const std::vector<engine::AssetError> errors = engine::SceneFile::Check(f);
        for (const engine::AssetError& e : errors)
            std::fprintf(stderr, "%s\n", e.Text().c_str());
        if (errors.empty())
            std::printf("%s: ok\n", f.c_str());
        else
            ++bad;
    }
    return bad ? 1 : 0;
}

app::CommandRegistrar s_scene([](CLI::App& root) {
    // Shared because the parser fills the list after this setup has returned.
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* sub = root.add_subcommand("scene", "Scene file tools");
    sub->require_subcommand(1);
    CLI::App* check =
        sub->add_subcommand("check", "Report every error of scene or template files; exit 1 if any");
    check->add_option("files", *files, "Scene files")->required();
    return [files] { return Check(*files); };
});

}  // namespace
