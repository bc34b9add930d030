/*
 * Turns the bytes of a bundle file into textures, sprites, sounds and data. readFile loads the
 * file and passes it to fromBytes, which parses the head, checks the hashes and only then decodes,
 * so bytes that do not match never reach the image decoder. The steps build on each other: images
 * first, then the sprites cut from them, then the sets that name those sprites. The lookups by
 * name return null for an unknown one.
 */
#include "engine/Bundle.h"

#include <fstream>

#include "engine/ImageCodec.h"
#include "engine/Sha256.h"

namespace engine {

Result<Bundle> Bundle::fromBytes(std::span<const uint8_t> file, std::string_view expectedHash) {
    auto parsed = BundleManifest::parse(file);
    if (!parsed)
        return fail(parsed.error());
    Bundle b;
    b.manifest_ = std::move(*parsed);
    const auto& m = b.manifest_;
    // The hash covers what follows the hash line, so it includes the rest of the head as well as
    // the body.
    const std::string actual = Sha256::hexOf(file.subspan(m.contentOffset));
    if (actual != m.hash)
        return fail("bundle " + m.name + ": content does not match its hash");
    if (!expectedHash.empty() && expectedHash != m.hash)
        return fail("bundle " + m.name + ": hash " + m.hash + " is not the expected " +
                    std::string(expectedHash));

    const auto body = file.subspan(m.bodyOffset);
    for (const auto& r : m.resources) {
        // parse has made sure that the resource sizes add up to exactly the body, so these ranges
        // stay inside it.
        const auto bytes = body.subspan(std::size_t(r.offset), std::size_t(r.size));
        switch (r.kind) {
            case BundleManifest::Kind::Image: {
                auto t = ImageCodec::decode(bytes);
                if (!t)
                    return fail("bundle " + m.name + ": image " + r.name + ": " + t.error());
                auto tex = std::make_shared<const Texture>(std::move(*t));
                // A sprite in the manifest with the same name replaces this one in the next loop.
                b.sprites_.insert_or_assign(r.name, Sprite::wholeTexture(r.name, tex));
                b.textures_.emplace(r.name, std::move(tex));
                break;
            }
            case BundleManifest::Kind::Sound:
                b.sounds_.emplace(r.name,
                                  std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()));
                break;
            case BundleManifest::Kind::Data:
                b.data_.emplace(r.name, std::string(bytes.begin(), bytes.end()));
                break;
        }
    }
    for (const auto& s : m.sprites) {
        // The lookup cannot miss: parse refuses a sprite whose image is not a listed resource, and
        // each listed image was decoded above.
        const auto& tex = b.textures_.at(s.image);
        // Subtracting avoids x + width, which could overflow. In an image 64 wide, a sprite 20
        // wide may start at 44 but not at 45.
        if (s.x > tex->width - s.width || s.y > tex->height - s.height)
            return fail("bundle " + m.name + ": sprite " + s.name + " lies outside image " + s.image);
        b.sprites_.insert_or_assign(s.name,
                                    Sprite{s.name, tex, {s.x, s.y, s.width, s.height}, {s.pivotX, s.pivotY}});
    }
    for (const auto& set : m.spriteSets) {
        SpriteSet out{set.name, {}};
        for (const auto& name : set.sprites) {
            // sprites_ also holds the whole-image sprites, so a set may name an image.
            auto it = b.sprites_.find(name);
            if (it == b.sprites_.end())
                return fail("bundle " + m.name + ": set " + set.name + " names unknown sprite " + name);
            out.sprites.push_back(it->second);
        }
        b.spriteSets_.emplace(set.name, std::move(out));
    }
    return b;
}

Result<Bundle> Bundle::readFile(const std::filesystem::path& path, std::string_view expectedHash) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return fail("bundle file " + path.string() + ": " + ec.message());
    // The size is checked before the buffer is allocated.
    if (size > kMaxFileSize)
        return fail("bundle file " + path.string() + " is too large");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that could not be opened fails here too, as does one that shrank since its size was
    // taken.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return fail("bundle file " + path.string() + ": read failed");
    return fromBytes(bytes, expectedHash);
}

const Sprite* Bundle::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteSet* Bundle::spriteSet(std::string_view name) const {
    auto it = spriteSets_.find(name);
    return it == spriteSets_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Texture> Bundle::texture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<const std::vector<uint8_t>> Bundle::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

const std::string* Bundle::data(std::string_view name) const {
    auto it = data_.find(name);
    return it == data_.end() ? nullptr : &it->second;
}

std::vector<std::string> Bundle::soundNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sounds_)
        out.push_back(k);
    return out;
}

}  // namespace engine
