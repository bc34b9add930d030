#pragma once

#include <string>

#include "engine/Result.h"

namespace engine::sdl {

class SdlWindow;

// Saves what the window has drawn so far (call before presenting) as a PNG file.
Result<void> saveScreenshot(const SdlWindow& window, const std::string& path);

}  // namespace engine::sdl
