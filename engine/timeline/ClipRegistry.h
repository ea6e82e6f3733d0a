#pragma once
// Clip types by the name timeline files give them. A clip type registers once from its own .cpp:
//     HUEWAVE_CLIP(Huewave::Timeline::GameClipAsset, "Huewave.Timeline.GameClipAsset");
#include <memory>

#include "engine/assets/TypeRegistry.h"
#include "engine/timeline/ClipAsset.h"

namespace engine {

class ClipRegistry : public TypeRegistry<ClipAsset> {};

template <class T>
struct ClipRegistrar {
    explicit ClipRegistrar(const char* typeName) {
        ClipRegistry::Register(typeName, [] { return std::make_unique<T>(); });
    }
};

}  // namespace engine

#define HUEWAVE_CLIP_CONCAT_INNER(a, b) a##b
#define HUEWAVE_CLIP_CONCAT(a, b) HUEWAVE_CLIP_CONCAT_INNER(a, b)
#define HUEWAVE_CLIP(Type, Name) \
    static ::engine::ClipRegistrar<Type> HUEWAVE_CLIP_CONCAT(s_clipRegistrar_, __LINE__)(Name)
