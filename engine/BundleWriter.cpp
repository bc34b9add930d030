/*
 * Assembles a bundle in two buffers: directive lines collect as text in one, raw resource bytes in
 * the other, and finish() joins them behind the magic and hash lines. The order of calls becomes
 * the order in the file, except for dependencies, which are gathered on one line near the top.
 * Fields are separated by single spaces and written as given, so names must contain no blanks or
 * line breaks.
 */
#include "engine/BundleWriter.h"

#include <sstream>

#include "engine/Sha256.h"

namespace engine {

BundleWriter& BundleWriter::depend(std::string bundle) {
    depends_.push_back(std::move(bundle));
    return *this;
}

BundleWriter& BundleWriter::add(BundleManifest::Kind kind, std::string name, std::span<const uint8_t> bytes) {
    // The line records a size but no offset, so line and bytes must be appended together: after a
    // body of 10 bytes, the next one starts at offset 10.
    lines_ += "resource " + std::string(BundleManifest::kindName(kind)) + " " + name + " " +
              std::to_string(bytes.size()) + "\n";
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
}

BundleWriter& BundleWriter::add(BundleManifest::Kind kind, std::string name, std::string_view bytes) {
    return add(kind, std::move(name),
               std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

BundleWriter& BundleWriter::sprite(const BundleManifest::SpriteDef& d) {
    std::ostringstream line;
    line << "sprite " << d.name << " " << d.image << " " << d.x << " " << d.y << " " << d.width << " "
         << d.height << " " << d.pivotX << " " << d.pivotY << "\n";
    lines_ += line.str();
    return *this;
}

BundleWriter& BundleWriter::spriteSet(std::string name, std::vector<std::string> sprites) {
    lines_ += "spriteset " + name;
    for (auto& s : sprites)
        lines_ += " " + s;
    lines_ += "\n";
    return *this;
}

BundleWriter& BundleWriter::entry(std::string bundle, std::string hash, std::vector<std::string> depends) {
    lines_ += "entry " + bundle + " " + hash;
    for (auto& d : depends)
        lines_ += " " + d;
    lines_ += "\n";
    return *this;
}

std::vector<uint8_t> BundleWriter::finish() const {
    std::string content = "name " + name_ + "\nversion " + version_ + "\n";
    if (!depends_.empty()) {
        content += "depends";
        for (auto& d : depends_)
            content += " " + d;
        content += "\n";
    }
    // The bodies start right after the line break that follows "end".
    content += lines_ + "end\n";
    content.append(body_.begin(), body_.end());
    // The hash covers everything from "name" through the last body byte, so content must be
    // complete here. The hash line cannot cover itself and stays outside.
    const std::string head = std::string(BundleManifest::kMagic) + "\nhash " +
                             Sha256::hexOf(std::span<const uint8_t>(
                                 reinterpret_cast<const uint8_t*>(content.data()), content.size())) +
                             "\n";
    std::vector<uint8_t> out(head.begin(), head.end());
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

}  // namespace engine
