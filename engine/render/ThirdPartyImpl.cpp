// The single definition of the header-only image and glTF libraries for the whole program.
#define STB_IMAGE_IMPLEMENTATION
// Textures are PNG or JPEG. The other formats stb can read size their pixels from a header alone (an
// 18-byte file asks for gigabytes), and no image of ours needs a side longer than 8192 pixels.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_EXTERNAL_IMAGE
// tiny_gltf.h pulls in both stb headers.
#include <tiny_gltf.h>
