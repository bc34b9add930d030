#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/BundleManifest.h"
#include "engine/Sha256.h"

// The manifest reader on any bytes; when the input starts with 'H', the hash line is rewritten
// to the content's real hash so the rest of the bundle reader (bodies, images, sprites) is reached.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (size > 0 && data[0] == 'H') {
        file.erase(file.begin());
        const std::string head = std::string(engine::BundleManifest::kMagic) + "\nhash ";
        const std::string text(file.begin(), file.end());
        const auto second = text.find('\n', text.find('\n') + 1);
        if (text.rfind(head, 0) == 0 && second != std::string::npos) {
            const std::vector<uint8_t> content(file.begin() + std::ptrdiff_t(second + 1), file.end());
            const std::string fixed = head + engine::Sha256::hexOf(content) + "\n";
            file.assign(fixed.begin(), fixed.end());
            file.insert(file.end(), content.begin(), content.end());
        }
    }
    auto m = engine::BundleManifest::parse(file);
    if (m.ok() && (m->bodyOffset > file.size() || m->contentOffset > m->bodyOffset))
        __builtin_trap();
    auto b = engine::Bundle::fromBytes(file);
    if (b.ok() && b->manifest().resources.size() != m->resources.size())
        __builtin_trap();
    return 0;
}
