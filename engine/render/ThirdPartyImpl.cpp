// The single definition of the header-only image and glTF libraries for the whole program.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_EXTERNAL_IMAGE
// tiny_gltf.h pulls in both stb headers.
#include <tiny_gltf.h>
