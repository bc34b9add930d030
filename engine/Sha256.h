#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 digest (FIPS 180-4); bundles are checked against it before use.
class Sha256 {
  public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void update(std::span<const uint8_t> data);
    void update(std::string_view data);
    Digest finish();

    static Digest of(std::span<const uint8_t> data);
    // Lower-case hexadecimal, 64 characters.
    static std::string hex(const Digest& digest);
    static std::string hexOf(std::span<const uint8_t> data) { return hex(of(data)); }

  private:
    void block(const uint8_t* p);

    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> buf_{};
    std::size_t used_ = 0;
    uint64_t total_ = 0;
};

}  // namespace engine
