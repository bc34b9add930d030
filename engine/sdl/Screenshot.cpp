/*
 * Reads back the window's pixels, encodes them as PNG and writes them to disk. Each step's failure
 * ends the save with an error, before the file is opened if reading or encoding fails.
 */
#include "engine/sdl/Screenshot.h"

#include <fstream>

#include "engine/ImageCodec.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

Result<void> saveScreenshot(const SdlWindow& window, const std::string& path) {
    auto pixels = window.readPixels();
    if (!pixels)
        return fail(pixels.error());
    auto png = ImageCodec::encodePng(*pixels);
    if (!png)
        return fail(png.error());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail("cannot write " + path);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing flushes buffered bytes, so the check below also catches late write errors.
    out.close();
    if (!out)
        return fail("cannot write " + path);
    return {};
}

}  // namespace engine::sdl
