/*
 * Reads the text head of a bundle file and works out where its body lies. parse goes line by line:
 * a magic line, the content hash, then keyed lines up to "end", with the resource bytes following
 * directly. Resource lines give sizes, and a running total turns them into offsets in the body.
 * The first error ends the parse, and no partial manifest is returned. Assets uses some of the
 * same validity checks before it builds paths.
 */
#include "engine/BundleManifest.h"

#include <charconv>
#include <cmath>
#include <set>

namespace engine {

namespace {

// Runs of spaces count as one gap. The views point into the line's own bytes, so they hold only
// while those do.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool number(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    // The whole token must be used up: "12" passes, while "12x", "+12" and an out-of-range value
    // fail.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end;
}

// Copies tokens [from, end) into out when every one passes the check.
bool nameList(const std::vector<std::string_view>& t, std::size_t from, bool (*valid)(std::string_view),
              std::vector<std::string>& out) {
    // With no tokens from that position on, the list is empty and passes, so a bare "depends" line
    // is accepted.
    for (std::size_t i = from; i < t.size(); ++i) {
        if (!valid(t[i]))
            return false;
        out.emplace_back(t[i]);
    }
    return true;
}

Error bad(std::size_t line, const std::string& what) {
    return fail("bundle head line " + std::to_string(line) + ": " + what);
}

}  // namespace

bool BundleManifest::isValidBundleName(std::string_view name) {
    // Bundle names serve as file names, so slashes are refused below, and the leading dot rule
    // shuts out "." and "..".
    if (name.empty() || name.size() > kMaxName || name[0] == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

bool BundleManifest::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxName)
        return false;
    // Space is refused because it separates tokens. Where char is signed, bytes from 0x80 up would
    // be negative and refused without the cast; with it, UTF-8 names pass.
    for (char c : name)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

bool BundleManifest::isValidHash(std::string_view hash) {
    if (hash.size() != 64)
        return false;
    for (char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string_view BundleManifest::kindName(Kind kind) {
    switch (kind) {
        case Kind::Image:
            return "image";
        case Kind::Sound:
            return "sound";
        default:
            return "data";
    }
}

Result<BundleManifest> BundleManifest::parse(std::span<const uint8_t> file) {
    const std::string_view text(reinterpret_cast<const char*>(file.data()), std::min(file.size(), kMaxHead));
    BundleManifest m;
    std::size_t at = 0, lineNo = 0;
    bool ended = false, haveVersion = false;
    // There is one name set per resource kind, so an image and a sound may share a name.
    std::set<std::string, std::less<>> resourceNames[3], spriteNames, setNames;
    uint64_t bodySize = 0;
    while (!ended) {
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos)
            return fail("bundle head: no end line within " + std::to_string(kMaxHead) + " bytes");
        const std::string_view line = text.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        // This also refuses tabs and the carriage return of a CRLF line end.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return bad(lineNo, "control character");
        if (lineNo == 1) {
            if (line != kMagic)
                return fail("not a bundle file");
            continue;
        }
        const auto t = split(line);
        if (lineNo == 2) {
            if (t.size() != 2 || t[0] != "hash" || !isValidHash(t[1]))
                return bad(lineNo, "expected the content hash");
            m.hash = std::string(t[1]);
            // Hashed content begins after this line, since the hash cannot cover itself.
            m.contentOffset = at;
            continue;
        }
        if (t.empty())
            return bad(lineNo, "empty line");
        const std::string_view key = t[0];
        if (key == "name") {
            // A valid name is never empty, so a filled m.name means there was an earlier name
            // line.
            if (t.size() != 2 || !isValidBundleName(t[1]) || !m.name.empty())
                return bad(lineNo, "bad name");
            m.name = std::string(t[1]);
        } else if (key == "version") {
            if (t.size() != 2 || haveVersion)
                return bad(lineNo, "bad version");
            m.version = std::string(t[1]);
            haveVersion = true;
        } else if (key == "depends") {
            if (!nameList(t, 1, isValidBundleName, m.depends))
                return bad(lineNo, "bad dependency name");
        } else if (key == "resource") {
            if (t.size() != 4)
                return bad(lineNo, "resource needs kind, name and size");
            Kind kind;
            if (t[1] == "image")
                kind = Kind::Image;
            else if (t[1] == "sound")
                kind = Kind::Sound;
            else if (t[1] == "data")
                kind = Kind::Data;
            else
                return bad(lineNo, "unknown resource kind");
            uint64_t size = 0;
            if (!isValidName(t[2]) || !number(t[3], size))
                return bad(lineNo, "bad resource");
            // Testing size alone first keeps the sum from wrapping, as bodySize never exceeds the
            // file size either. In a file of 100 bytes with 60 claimed, 50 more gives 110 and is
            // refused.
            if (size > file.size() || bodySize + size > file.size())
                return bad(lineNo, "resource larger than the file");
            if (!resourceNames[int(kind)].emplace(t[2]).second)
                return bad(lineNo, "duplicate resource");
            // The offset is the total so far: sizes 10 and 20 get offsets 0 and 10 and leave
            // bodySize at 30.
            m.resources.push_back({kind, std::string(t[2]), bodySize, size});
            bodySize += size;
        } else if (key == "sprite") {
            if (t.size() != 7 && t.size() != 9)
                return bad(lineNo, "sprite needs name, image and a rectangle");
            SpriteDef s{std::string(t[1]), std::string(t[2]), 0, 0, 0, 0};
            if (!isValidName(t[1]) || !isValidName(t[2]) || !number(t[3], s.x) || !number(t[4], s.y) ||
                !number(t[5], s.width) || !number(t[6], s.height) || s.x < 0 || s.y < 0 || s.width <= 0 ||
                s.height <= 0)
                return bad(lineNo, "bad sprite");
            // The pivot is optional. from_chars reads "inf" and "nan" as numbers, so both values
            // need the finite test.
            if (t.size() == 9 && (!number(t[7], s.pivotX) || !number(t[8], s.pivotY) ||
                                  !std::isfinite(s.pivotX) || !std::isfinite(s.pivotY)))
                return bad(lineNo, "bad sprite pivot");
            // The image's resource line must come first. Whether the rectangle fits is checked in
            // Bundle::fromBytes, once the image is decoded and its size known.
            if (!resourceNames[int(Kind::Image)].count(s.image))
                return bad(lineNo, "sprite of an unknown image");
            if (!spriteNames.emplace(s.name).second)
                return bad(lineNo, "duplicate sprite");
            m.sprites.push_back(std::move(s));
        } else if (key == "spriteset") {
            if (t.size() < 2 || !isValidName(t[1]))
                return bad(lineNo, "bad sprite set");
            if (!setNames.emplace(t[1]).second)
                return bad(lineNo, "duplicate sprite set");
            SpriteSetDef s{std::string(t[1]), {}};
            // Only the spelling is checked here; Bundle::fromBytes looks the names up.
            if (!nameList(t, 2, isValidName, s.sprites))
                return bad(lineNo, "bad sprite name");
            m.spriteSets.push_back(std::move(s));
        } else if (key == "entry") {
            if (t.size() < 3 || !isValidBundleName(t[1]) || !isValidHash(t[2]))
                return bad(lineNo, "bad entry");
            Entry e{std::string(t[1]), std::string(t[2]), {}};
            if (!nameList(t, 3, isValidBundleName, e.depends))
                return bad(lineNo, "bad entry dependency");
            m.entries.push_back(std::move(e));
        } else if (key == "end") {
            if (t.size() != 1)
                return bad(lineNo, "bad end");
            ended = true;
        } else {
            return bad(lineNo, "unknown key");
        }
    }
    if (m.name.empty())
        return fail("bundle head: no name");
    m.bodyOffset = at;
    // The match must be exact, so neither a cut-off body nor trailing bytes pass. A head of 200
    // bytes and a bodySize of 30 need a file of 230.
    if (file.size() - at != bodySize)
        return fail("bundle " + m.name + ": body is " + std::to_string(file.size() - at) +
                    " bytes, head says " + std::to_string(bodySize));
    return m;
}

}  // namespace engine
