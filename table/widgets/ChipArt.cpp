/*
 * Puts a named picture on an image and keeps its proportions once it shows.
 */
#include "table/widgets/ChipArt.h"

#include "engine/Image.h"
#include "shell/assets/Art.h"

namespace table {

bool ChipArt::show(engine::Image& image, const char* name) {
    if (!shell::Art::show(image, name))
        return false;
    image.setPreserveAspect(true);
    return true;
}

}  // namespace table
