/*
 * Gathers the parts of a bundle through chainable calls. finish() is const and consumes nothing,
 * so more parts can be added afterwards and the file built again.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/BundleManifest.h"

namespace engine {

// Builds a bundle file in memory (the build-time packer writes the same format).
class BundleWriter {
  public:
    BundleWriter(std::string name, std::string version)
        : name_(std::move(name)), version_(std::move(version)) {}

    BundleWriter& depend(std::string bundle);
    BundleWriter& add(BundleManifest::Kind kind, std::string name, std::span<const uint8_t> bytes);
    BundleWriter& add(BundleManifest::Kind kind, std::string name, std::string_view bytes);
    BundleWriter& sprite(const BundleManifest::SpriteDef& def);
    BundleWriter& spriteSet(std::string name, std::vector<std::string> sprites);
    BundleWriter& entry(std::string bundle, std::string hash, std::vector<std::string> depends = {});

    std::vector<uint8_t> finish() const;

  private:
    std::string name_, version_;
    // Kept apart from lines_ because they precede those lines, whenever depend() was called.
    std::vector<std::string> depends_;
    std::string lines_;
    // Bodies back to back, in the order of their resource lines.
    std::vector<uint8_t> body_;
};

}  // namespace engine
