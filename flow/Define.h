#pragma once
// Build-switch names and a probe for whether named types exist in the running program.
#include <string>
#include <vector>

struct Define {
    static constexpr const char* ENABLE_DEBUG = "ENABLE_DEBUG";
    static constexpr const char* ENABLE_URP = "ENABLE_URP";  // the render-pipeline variant switch

    // False for no names; else true as soon as one name is a type the program knows (a registered
    // component type, as "Huewave.MainScript").
    static bool TypeExists(const std::vector<std::string>* types);
};
