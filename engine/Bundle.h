#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundleManifest.h"
#include "engine/Result.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

// A bundle read into memory: its manifest, decoded images and sprites, sounds and data.
// A bundle is only ever built from bytes whose hash matches its manifest.
class Bundle {
  public:
    static constexpr uint64_t kMaxFileSize = 512ull << 20;

    // Checks the content against the manifest's hash, and against expectedHash when one is
    // given (the catalogue's word for a downloaded bundle), then decodes everything.
    static Result<Bundle> fromBytes(std::span<const uint8_t> file, std::string_view expectedHash = {});
    static Result<Bundle> readFile(const std::filesystem::path& path, std::string_view expectedHash = {});

    const BundleManifest& manifest() const { return manifest_; }
    const std::string& name() const { return manifest_.name; }
    const std::string& hash() const { return manifest_.hash; }
    const std::vector<std::string>& depends() const { return manifest_.depends; }

    // Sprites named in the manifest, and one per image covering all of it under the image's name.
    const Sprite* sprite(std::string_view name) const;
    const SpriteSet* spriteSet(std::string_view name) const;
    std::shared_ptr<const Texture> texture(std::string_view name) const;
    std::shared_ptr<const std::vector<uint8_t>> sound(std::string_view name) const;
    const std::string* data(std::string_view name) const;
    std::vector<std::string> soundNames() const;

  private:
    BundleManifest manifest_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, SpriteSet, std::less<>> spriteSets_;
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>, std::less<>> sounds_;
    std::map<std::string, std::string, std::less<>> data_;
};

}  // namespace engine
