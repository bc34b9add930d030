/*
 * Turns strings into SDL textures and reuses them from frame to frame. render brings its arguments
 * into a cache key and, on a miss, takes a font from the per-size table, draws the text on a
 * surface and uploads it. Text with colour markup goes through layOut, which breaks the runs into
 * lines of pieces, and renderRuns, which places those on one surface. The cache owns the textures,
 * so a result is good only until endFrame evicts it or the object is destroyed.
 */
#include "engine/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/RichText.h"

namespace engine::sdl {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), paths_{std::move(regularFont), std::move(boldFont)} {
    if (paths_[1].empty())
        paths_[1] = paths_[0];
    ready_ = TTF_Init() == 0;
    if (!ready_)
        std::fprintf(stderr, "text: %s\n", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    for (auto& [key, e] : cache_)
        SDL_DestroyTexture(e.rendered.texture);
    // Sizes that failed to open are stored as null. The open fonts are closed before TTF_Quit
    // shuts the library down.
    for (auto& [key, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    if (ready_)
        TTF_Quit();
}

TTF_Font* TextRenderer::font(int pixelSize, bool bold) {
    if (!ready_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
    // A missing font is reported once per size; text then stays invisible rather than failing the frame.
    if (!f)
        std::fprintf(stderr, "text: %s\n", TTF_GetError());
    // A null is stored too, so a font that failed is not opened again for the same size and
    // weight.
    fonts_[key] = f;
    return f;
}

int TextRenderer::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

TextRenderer::Rendered TextRenderer::render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                            int align, bool richText, uint32_t rgb) {
    if (text.empty())
        return {};
    // The arguments are brought into range before they enter the key, so that equal drawings share
    // one texture: an align of 7 becomes 2, a wrap width of -5 becomes 0.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    align = std::clamp(align, 0, 2);
    richText = richText && text.find("<color=") != std::string::npos;
    // Rich text keeps its white for the tint.
    rgb = richText ? 0xFFFFFFu : rgb & 0xFFFFFFu;
    auto key = std::make_tuple(text, pixelSize, bold, wrapWidth, align, richText, rgb);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // Marks the entry as used in this frame, which puts off its eviction in endFrame.
        it->second.frame = frame_;
        return it->second.rendered;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f)
        return {};
    // The alignment is a setting of the font, which is shared by all texts of this size, so an
    // earlier call may have left another one.
    TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    // Each cast keeps the low eight bits: 0x336699 gives 0x33, 0x66 and 0x99.
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255};
    SDL_Surface* s =
        richText ? renderRuns(f, text, wrapWidth, align)
                 : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrapWidth));
    Rendered r;
    r.inColour = !richText;
    if (s) {
        r.texture = SDL_CreateTextureFromSurface(renderer_, s);
        r.width = s->w;
        r.height = s->h;
        SDL_FreeSurface(s);
    }
    // A failure is not cached, so the same text is tried again at the next call.
    if (!r.texture)
        return {};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    cache_.emplace(std::move(key), Entry{r, frame_});
    return r;
}

namespace {

struct Piece {
    std::string text;
    SDL_Color color;
};
using Line = std::vector<Piece>;

SDL_Color toSdl(const std::optional<Color>& c) {
    if (!c)
        return {255, 255, 255, 255};
    // Components outside 0 to 1 are clamped before the cast, which would otherwise wrap around;
    // 0.5 gives 127.5 and rounds to 128.
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {channel(c->r), channel(c->g), channel(c->b), channel(c->a)};
}

// Measures the pieces joined into one string, so that kerning across a colour change counts as
// well. An empty line or a failed measurement has width 0.
int widthOf(TTF_Font* f, const Line& line) {
    std::string all;
    for (const Piece& p : line)
        all += p.text;
    int w = 0, h = 0;
    return all.empty() || TTF_SizeUTF8(f, all.c_str(), &w, &h) != 0 ? 0 : w;
}

// Lines of coloured pieces: a new line at each line break, and before a word that would pass
// the wrap width (a word wider than the width stands alone on its line, as the plain rendering
// keeps it whole too).
std::vector<Line> layOut(TTF_Font* f, const std::vector<RichText::Run>& runs, int wrapWidth) {
    std::vector<Line> lines(1);
    const auto append = [](Line& line, const std::string& text, SDL_Color c) {
        if (text.empty())
            return;
        // Neighbouring text of the same colour grows the last piece, which leaves fewer pieces to
        // render.
        if (!line.empty() && std::memcmp(&line.back().color, &c, sizeof c) == 0)
            line.back().text += text;
        else
            line.push_back({text, c});
    };
    for (const RichText::Run& run : runs) {
        const SDL_Color c = toSdl(run.color);
        std::size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word and the spaces before it.
            std::size_t end = i;
            while (end < run.text.size() && run.text[end] == ' ')
                ++end;
            while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n')
                ++end;
            const std::string word = run.text.substr(i, end - i);
            // The word is tried on a copy of the line, which replaces the line only if it fits. At
            // a wrap width of 100, a line of 80 that the word would bring to 110 stays as it was,
            // and the word opens the next line without its leading spaces.
            Line tried = lines.back();
            append(tried, word, c);
            if (wrapWidth > 0 && !lines.back().empty() && widthOf(f, tried) > wrapWidth) {
                const std::size_t firstLetter = word.find_first_not_of(' ');
                lines.emplace_back();
                append(lines.back(), firstLetter == std::string::npos ? "" : word.substr(firstLetter), c);
            } else {
                lines.back() = std::move(tried);
            }
            i = end;
        }
    }
    return lines;
}

}  // namespace

SDL_Surface* TextRenderer::renderRuns(TTF_Font* f, const std::string& text, int wrapWidth, int align) {
    const std::vector<Line> lines = layOut(f, RichText::colorRuns(text), wrapWidth);
    const int skip = TTF_FontLineSkip(f);
    int width = 0;
    for (const Line& line : lines)
        width = std::max(width, widthOf(f, line));
    // Text without any width, such as bare line breaks, gets no surface, and render then gives an
    // empty result.
    if (width <= 0)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, skip * static_cast<int>(lines.size()), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int lineWidth = widthOf(f, lines[l]);
        // In a block 200 wide, a line of 120 starts at 40 when centred and at 80 when aligned
        // right.
        const int x = align == 1 ? (width - lineWidth) / 2 : align == 2 ? width - lineWidth : 0;
        std::string before;
        for (const Piece& p : lines[l]) {
            SDL_Surface* piece = TTF_RenderUTF8_Blended(f, p.text.c_str(), p.color);
            // Each piece starts where the line's text up to it ends, so the spacing is the font's.
            int w = 0, h = 0;
            if (!before.empty())
                TTF_SizeUTF8(f, before.c_str(), &w, &h);
            // Added before the null check, so a piece that fails to render still takes up its
            // space and the later ones stay in place.
            before += p.text;
            if (!piece)
                continue;
            // Copies the piece's pixels with their alpha as they are, instead of blending them
            // into the transparent ground.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            SDL_Rect at{x + w, static_cast<int>(l) * skip, piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, out, &at);
            SDL_FreeSurface(piece);
        }
    }
    return out;
}

void TextRenderer::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used in frame 10 survives the call that ends frame 40 and goes in the one
        // that ends frame 41.
        if (it->second.frame + kKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::sdl
