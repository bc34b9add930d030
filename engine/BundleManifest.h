#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

// The text head of a bundle file:
//
//   cardbundle 1
//   hash <sha-256 hex of every byte after this line>
//   name <bundle>
//   version <text>
//   depends <bundle> ...                      (any number of lines)
//   resource image|sound|data <name> <bytes>  (bodies follow the head in this order)
//   sprite <name> <image> <x> <y> <w> <h> [<pivot x> <pivot y>]
//   spriteset <set> <sprite> ...
//   entry <bundle> <hash> <dependency> ...    (a catalogue of other bundles)
//   end
//
// Nothing in it is trusted: sizes must add up to the body exactly and names are restricted.
struct BundleManifest {
    enum class Kind { Image, Sound, Data };
    struct Resource {
        Kind kind;
        std::string name;
        uint64_t offset;  // from the start of the body
        uint64_t size;
    };
    struct SpriteDef {
        std::string name, image;
        int x, y, width, height;
        float pivotX = 0.5f, pivotY = 0.5f;
    };
    struct SpriteSetDef {
        std::string name;
        std::vector<std::string> sprites;
    };
    struct Entry {
        std::string name, hash;
        std::vector<std::string> depends;
    };

    static constexpr std::string_view kMagic = "cardbundle 1";
    static constexpr std::size_t kMaxHead = 1 << 20;
    static constexpr std::size_t kMaxName = 128;

    std::string hash;
    std::string name;
    std::string version;
    std::vector<std::string> depends;
    std::vector<Resource> resources;
    std::vector<SpriteDef> sprites;
    std::vector<SpriteSetDef> spriteSets;
    std::vector<Entry> entries;
    // Where the hashed content starts (after the hash line) and where the bodies start.
    std::size_t contentOffset = 0;
    std::size_t bodyOffset = 0;

    // Parses the head of a whole bundle file; the bodies are only checked for their total size.
    static Result<BundleManifest> parse(std::span<const uint8_t> file);

    // Bundle names become file names: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool isValidBundleName(std::string_view name);
    // Resource, sprite and set names: printable, no spaces, no '/'.
    static bool isValidName(std::string_view name);
    static bool isValidHash(std::string_view hash);
    static std::string_view kindName(Kind kind);
};

}  // namespace engine
