/*
 * Validates an accessor once in the constructor, then hands out single elements by pointer
 * arithmetic without further checks. The constructor follows accessor, buffer view and buffer in
 * turn, and either writes a reason to the error string or sets m_ok. Callers must test ok() before
 * anything else and keep indices below count(). The view points into the model's own data, so the
 * model must outlive it and its buffers must not change meanwhile.
 */
#pragma once
// Reads the elements of a glTF accessor as floats or indices, after checking that it lies inside its
// buffer. Shared by the engine's glTF readers (internal to engine/render).
#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine::render {

// Reads accessor element i as `n` floats (normalised integers are scaled to 0..1 / -1..1).
class AccessorView {
public:
    AccessorView(const tinygltf::Model& model, int index, std::string* error) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
            *error = "accessor " + std::to_string(index) + " does not exist";
            return;
        }
        // Set before the later checks, so count() may work on a view that failed; m_ok alone tells
        // whether the data can be read.
        m_acc = &model.accessors[static_cast<size_t>(index)];
        if (m_acc->sparse.isSparse) {
            *error = "sparse accessors are not supported";
            return;
        }
        if (m_acc->bufferView < 0 || m_acc->bufferView >= static_cast<int>(model.bufferViews.size())) {
            *error = "accessor " + std::to_string(index) + " has no buffer view";
            return;
        }
        const auto& view = model.bufferViews[static_cast<size_t>(m_acc->bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
            *error = "buffer view points at a missing buffer";
            return;
        }
        const auto& buffer = model.buffers[static_cast<size_t>(view.buffer)];
        m_components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m_acc->type));
        m_componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(m_acc->componentType));
        if (m_components <= 0 || m_componentSize <= 0) {
            *error = "accessor " + std::to_string(index) + " has an unknown element type";
            return;
        }
        const size_t elementSize = static_cast<size_t>(m_components * m_componentSize);
        // A stride of zero in the file means tightly packed elements, so the step is the element's
        // own size.
        m_stride = view.byteStride ? view.byteStride : elementSize;
        // Offsets and counts come from the file: compare in ways that cannot wrap around.
        const size_t size = buffer.data.size();
        const size_t count = m_acc->count;
        // The last element needs only its own size, not a full stride. With 48 bytes, 12-byte
        // elements and a stride of 16, (48 - 12) / 16 = 2, so count - 1 may be 2: three elements
        // fit and a fourth is refused.
        const bool fits =
            view.byteOffset <= size && view.byteLength <= size - view.byteOffset &&
            m_acc->byteOffset <= view.byteLength &&
            (count == 0 || (elementSize <= view.byteLength - m_acc->byteOffset &&
                            count - 1 <= (view.byteLength - m_acc->byteOffset - elementSize) / m_stride));
        // This sum is used only once fits has held, which bounds it by the buffer's size.
        const size_t start = view.byteOffset + m_acc->byteOffset;
        if (!fits) {
            *error = "accessor " + std::to_string(index) + " runs past its buffer";
            return;
        }
        m_data = buffer.data.data() + start;
        m_ok = true;
    }

    bool ok() const { return m_ok; }
    // Reads through m_acc, which is null when the accessor index was out of range.
    size_t count() const { return m_acc->count; }
    int components() const { return m_components; }

    // Component c must be below components(). Values are copied out with memcpy because the bytes
    // need not be aligned for their type.
    float Get(size_t i, int c) const {
        const unsigned char* p = m_data + i * m_stride + static_cast<size_t>(c * m_componentSize);
        const bool norm = m_acc->normalized;
        switch (m_acc->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return norm ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = static_cast<float>(static_cast<int8_t>(*p));
                // Signed bytes reach -128, and -128 / 127 is just below -1, so the result is
                // clamped; shorts are treated alike.
                return norm ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return norm ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, 2);
                return norm ? std::max(v / 32767.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                // A float holds whole numbers exactly only up to 2^24, so use GetIndex for vertex
                // indices.
                return static_cast<float>(v);
            }
            default:
                return 0;
        }
    }

    uint32_t GetIndex(size_t i) const {
        const unsigned char* p = m_data + i * m_stride;
        switch (m_acc->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            default:
                // Types that cannot serve as an index give the largest value, which fails the mesh
                // reader's vertex count check.
                return UINT32_MAX;
        }
    }

private:
    const tinygltf::Accessor* m_acc = nullptr;
    const unsigned char* m_data = nullptr;
    size_t m_stride = 0;
    int m_components = 0;
    int m_componentSize = 0;
    bool m_ok = false;
};

}  // namespace engine::render
