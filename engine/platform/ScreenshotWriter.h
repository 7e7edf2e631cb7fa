#pragma once
// Reads back what an SDL renderer has drawn and writes it as a PNG.

#include <string>

struct SDL_Renderer;

namespace engine {

// False with a message on stderr when the pixels cannot be read or the file not written.
bool writeRendererPng(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, const std::string& path);

}  // namespace engine
