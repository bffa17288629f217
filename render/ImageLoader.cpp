#include "ImageLoader.h"

DecodedImage ImageLoader::loadFromMemory(const unsigned char*, std::size_t) { return {}; }
DecodedImage ImageLoader::loadFromFile(const std::string&) { return {}; }
