/*
 * Keeps a keyed list of painters and asks them in order of registration, so the first that claims
 * a sprite name wins.
 */
#include "engine/NodePainters.h"

#include <algorithm>

namespace engine {

std::vector<NodePainters::Entry>& NodePainters::painters() {
    // Built on first use, so painters can be added during static initialization.
    static std::vector<Entry> all;
    return all;
}

void NodePainters::add(const std::string& key, Painter painter) {
    // Replacing a painter also moves it to the end of the order.
    remove(key);
    painters().push_back({key, std::move(painter)});
}

void NodePainters::remove(const std::string& key) {
    std::erase_if(painters(), [&key](const Entry& e) { return e.key == key; });
}

bool NodePainters::paints(std::string_view spriteName) {
    return std::any_of(painters().begin(), painters().end(), [spriteName](const Entry& e) {
        return e.painter.paints && e.painter.paints(spriteName);
    });
}

bool NodePainters::paint(std::string_view spriteName, Vec2 min, Vec2 max, std::vector<PaintPiece>& out) {
    for (const Entry& e : painters())
        if (e.painter.paints && e.painter.paints(spriteName)) {
            // A name that is claimed counts as painted even without a paint function.
            if (e.painter.paint)
                e.painter.paint(spriteName, min, max, out);
            return true;
        }
    return false;
}

}  // namespace engine
