#pragma once

// Screenshots of the running client in a window (offscreen, no display needed) and how a test
// reads them: where a widget stands, and whether a picture of ours shows there as it was drawn.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BuildBundles.h"
#include "engine/Bundle.h"
#include "engine/ImageCodec.h"
#include "engine/Result.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/popups/ToastMessageScript.h"
#include "tests/app/ClientProcess.h"

namespace testsupport {

// The window's arguments from a headless session's: the same, less --headless. Without the
// window backend in this build the arguments stay headless and no screenshot is taken.
inline std::vector<std::string> windowArguments(std::vector<std::string> args) {
#ifdef CARDCLIENT_WINDOW
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::erase(args, std::string("--headless"));
#endif
    return args;
}

inline constexpr bool kHasWindow =
#ifdef CARDCLIENT_WINDOW
    true;
#else
    false;
#endif

// A copy of a screenshot, as `kept`, in the folder CARDCLIENT_KEEP_SCREENSHOTS names, for a look
// by eye; none when it names none.
inline void keepForALook(const std::filesystem::path& file, const std::string& kept) {
    if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(folder) / kept,
                                   std::filesystem::copy_options::overwrite_existing);
}

// The picture in a PNG file.
inline engine::Result<engine::Texture> readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::ImageCodec::decode(bytes);
}

// The window as it is now, saved as folder/NAME.png and read back; a copy goes to the folder
// CARDCLIENT_KEEP_SCREENSHOTS names, for a look by eye. None without the window backend.
inline std::optional<engine::Texture> screenshot(ClientProcess& client, const std::filesystem::path& folder,
                                                 const std::string& name) {
    if (!kHasWindow)
        return std::nullopt;
    const auto file = folder / (name + ".png");
    const std::string answer = client.ask("test:screenshot " + file.string());
    EXPECT_EQ(answer, "ok") << name;
    if (answer != "ok")
        return std::nullopt;
    keepForALook(file, name + ".png");
    auto png = readPng(file);
    EXPECT_TRUE(png.ok()) << name << ": " << (png.ok() ? "" : png.error());
    if (!png.ok())
        return std::nullopt;
    EXPECT_EQ(png->width, 1280) << name;
    EXPECT_EQ(png->height, 720) << name;
    return std::move(*png);
}

// Where the object stands on the design screen (x right, y up from the centre), as the
// automation's test:position tells; none for a missing or hidden object.
inline std::optional<std::array<int, 2>> designPosition(ClientProcess& client, const std::string& path) {
    std::istringstream in(client.ask("test:position " + path));
    std::array<int, 2> at{};
    if (in >> at[0] >> at[1])
        return at;
    return std::nullopt;
}

// A picture of the packaged common bundle, as the client has it.
inline engine::Texture packagedPicture(const std::string& sprite) {
    static const auto bundle =
        engine::Bundle::readFile(std::filesystem::path(engine::build::kPackagedBundleFolder) / "xjcommon");
    EXPECT_TRUE(bundle.ok()) << (bundle.ok() ? "" : bundle.error());
    if (!bundle.ok())
        return {};
    const engine::Sprite* s = bundle->sprite(sprite);
    EXPECT_TRUE(s && s->texture) << sprite << " is not in the common bundle";
    return s && s->texture ? *s->texture : engine::Texture{};
}

inline std::array<int, 4> pixel(const engine::Texture& t, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
}

// How the light strokes (a text, an icon's sign) of a band of a picture come out on the screen,
// where the picture is drawn `size` design units large with its centre at design (x, y): `kept`,
// the part of the picture's light pixels that are light on the screen too; `stray`, light screen
// pixels where the picture has none, against the picture's count. A lost text keeps nothing;
// another text keeps little and strays much. The band is in the picture's rows, top first.
struct StrokeMatch {
    double kept = 0, stray = 0;
};
inline StrokeMatch strokesMatchAt(const engine::Texture& shot, const engine::Texture& picture, int left,
                                  int top, std::array<int, 2> size, int bandTop, int bandBottom) {
    const auto light = [](std::array<int, 4> c) { return c[0] > 205 && c[1] > 205 && c[2] > 205; };
    const int y0 = bandTop * size[1] / picture.height, y1 = bandBottom * size[1] / picture.height;
    int wanted = 0, kept = 0, stray = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < size[0]; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height)
                continue;
            const auto p = pixel(picture, x * picture.width / size[0], y * picture.height / size[1]);
            const bool inPicture = p[3] > 200 && light(p);
            const bool onScreen = light(pixel(shot, sx, sy));
            wanted += inPicture;
            kept += inPicture && onScreen;
            stray += !inPicture && onScreen;
        }
    if (wanted == 0)
        return {};
    return {static_cast<double>(kept) / wanted, static_cast<double>(stray) / wanted};
}
// The best match within a pixel either way: the positions the automation tells are rounded.
inline StrokeMatch strokesMatch(const engine::Texture& shot, const engine::Texture& picture,
                                std::array<int, 2> at, std::array<int, 2> size, int bandTop, int bandBottom) {
    if (picture.width <= 0 || picture.height <= 0 || size[0] <= 0 || size[1] <= 0)
        return {};
    StrokeMatch best;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const StrokeMatch m = strokesMatchAt(shot, picture, 640 + at[0] - size[0] / 2 + dx,
                                                 360 - at[1] - size[1] / 2 + dy, size, bandTop, bandBottom);
            if (m.kept - m.stray > best.kept - best.stray)
                best = m;
        }
    return best;
}

// The part of a picture's opaque pixels whose colour comes out on the screen (within a small
// difference), where the picture is drawn `size` large with its centre at design (x, y).
inline double colourMatch(const engine::Texture& shot, const engine::Texture& picture, std::array<int, 2> at,
                          std::array<int, 2> size) {
    if (picture.width <= 0 || picture.height <= 0 || size[0] <= 0 || size[1] <= 0)
        return 0;
    const int left = 640 + at[0] - size[0] / 2, top = 360 - at[1] - size[1] / 2;
    int opaque = 0, same = 0;
    for (int y = 0; y < size[1]; ++y)
        for (int x = 0; x < size[0]; ++x) {
            const int sx = left + x, sy = top + y;
            const auto p = pixel(picture, x * picture.width / size[0], y * picture.height / size[1]);
            if (p[3] < 250 || sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height)
                continue;
            const auto c = pixel(shot, sx, sy);
            ++opaque;
            same += std::abs(c[0] - p[0]) + std::abs(c[1] - p[1]) + std::abs(c[2] - p[2]) < 60;
        }
    return opaque ? static_cast<double>(same) / opaque : 0;
}

// The toast's strip as drawn, from its centre at design (x, y): {left, top, right, bottom} in
// pixels, the last column and row included. None when its colour is not there.
inline std::optional<std::array<int, 4>> toastOnScreen(const engine::Texture& shot, std::array<int, 2> at) {
    const engine::Color c = shell::ToastMessageScript::kColor;
    const std::array<int, 3> want{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                                  static_cast<int>(c.b * 255 + 0.5f)};
    const auto strip = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
            return false;
        const auto p = pixel(shot, x, y);
        return std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 8;
    };
    // Along a row above the text and a column beside it, where only the strip's colour shows.
    const int cx = 640 + at[0], cy = 360 - at[1];
    const int row = cy - static_cast<int>(shell::ToastMessageScript::kSize.y / 2) + 3;
    if (!strip(cx, row))
        return std::nullopt;
    int left = cx, right = cx;
    while (strip(left - 1, row))
        --left;
    while (strip(right + 1, row))
        ++right;
    int top = row, bottom = row;
    while (strip(left + 2, top - 1))
        --top;
    while (strip(left + 2, bottom + 1))
        ++bottom;
    return std::array<int, 4>{left, top, right, bottom};
}

// The share of a rectangle of pixels ({left, top, right, bottom}, included) that stands out from
// its corner's colour: nearly none where nothing but a plain backdrop is drawn.
inline double unplainShare(const engine::Texture& shot, std::array<int, 4> r) {
    const auto corner = pixel(shot, r[0], r[1]);
    int all = 0, apart = 0;
    for (int y = r[1]; y <= r[3]; ++y)
        for (int x = r[0]; x <= r[2]; ++x) {
            const auto p = pixel(shot, x, y);
            ++all;
            apart +=
                std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 30;
        }
    return all ? static_cast<double>(apart) / all : 1;
}

// A picture of ours where the object at `path` stands, drawn `size` large: its colours come out
// there, and the place is no plain square.
inline void expectPictureAt(ClientProcess& client, const engine::Texture& shot, const std::string& path,
                            const std::string& picture, std::array<int, 2> size) {
    const auto at = designPosition(client, path);
    ASSERT_TRUE(at) << path;
    EXPECT_GT(colourMatch(shot, packagedPicture(picture), *at, size), 0.7)
        << path << " does not show " << picture;
    const int left = 640 + (*at)[0] - size[0] / 2, top = 360 - (*at)[1] - size[1] / 2;
    EXPECT_GT(unplainShare(shot, {left, top, left + size[0] - 1, top + size[1] - 1}), 0.1)
        << path << " is a plain square";
}

// Where a seat's turn ring does not show round its picture, drawn with its centre at design
// (x, y) and `half` units from the centre to each side: along each side, at its middle and a
// quarter of the way from either corner, the band's outer half (two and three pixels out) shows
// something else than what lies beyond the band. Each miss as "SIDE edge, OFFSET from its middle".
inline std::vector<std::string> ringMisses(const engine::Texture& shot, std::array<int, 2> at, int half) {
    const auto differs = [&](std::array<int, 2> a, std::array<int, 2> b) {
        const auto p = pixel(shot, a[0], a[1]), q = pixel(shot, b[0], b[1]);
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
    };
    const int cx = 640 + at[0], cy = 360 - at[1];
    const struct {
        const char* side;
        int dx, dy;
    } sides[] = {{"top", 0, -1}, {"right", 1, 0}, {"bottom", 0, 1}, {"left", -1, 0}};
    std::vector<std::string> misses;
    for (const auto& s : sides)
        for (int along : {-30, 0, 30}) {
            // Along x for the top and bottom, along y for the left and right.
            const int ax = s.dy != 0 ? along : 0, ay = s.dx != 0 ? along : 0;
            const auto out = [&](int by) {
                return std::array<int, 2>{cx + ax + s.dx * (half + by), cy + ay + s.dy * (half + by)};
            };
            if (!differs(out(2), out(10)) && !differs(out(3), out(10)))
                misses.push_back(std::string(s.side) + " edge, " + std::to_string(along) +
                                 " from its middle");
        }
    return misses;
}

}  // namespace testsupport
