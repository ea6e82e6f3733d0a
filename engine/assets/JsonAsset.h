#pragma once
// The one loader of the engine's JSON assets (timelines, animators): a plain asset path, the file
// parsed with comments allowed, the document built by T::FromJson(doc, file, errors), the result
// shared while anyone holds it. Asset loaders report faults one way: AssetErrors that name the file
// and the place in it, logged one line each by LogAssetErrors.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/assets/SharedAssetCache.h"

namespace engine {

// Reads and parses the file at `assetPath`; false with an error when the path is not a plain asset
// path, or the file is unreadable or not JSON.
bool ReadJsonAsset(const std::string& assetPath, Json& out, std::vector<AssetError>& errors);

// Each error as one logged line, "file: place: what".
void LogAssetErrors(const std::vector<AssetError>& errors);

// The live asset at `assetPath`, else a new one; nullptr when the file cannot be read. An asset
// with faults still loads what is sound, with the faults in `errors`.
template <class T>
std::shared_ptr<const T> LoadJsonAsset(const std::string& assetPath, std::vector<AssetError>& errors) {
    static SharedAssetCache<const T> cache;
    return cache.GetOrLoad(assetPath, [&]() -> std::shared_ptr<const T> {
        Json doc;
        if (!ReadJsonAsset(assetPath, doc, errors)) return nullptr;
        return T::FromJson(doc, assetPath, errors);
    });
}

// A changed file of a JSON asset, checked by loading it anew (its cache has forgotten it): true
// when it loads without a fault, else false with each fault as a line of `errors`.
template <class T>
bool CheckJsonAsset(const std::string& assetPath, std::vector<std::string>& errors) {
    std::vector<AssetError> faults;
    const auto asset = LoadJsonAsset<T>(assetPath, faults);
    for (const AssetError& e : faults)
        errors.push_back(e.Text());
    if (!asset && errors.empty()) errors.push_back(assetPath + ": does not load");
    return errors.empty();
}

// The same, logging the faults.
template <class T>
std::shared_ptr<const T> LoadJsonAsset(const std::string& assetPath) {
    std::vector<AssetError> errors;
    auto asset = LoadJsonAsset<T>(assetPath, errors);
    LogAssetErrors(errors);
    return asset;
}

}  // namespace engine
