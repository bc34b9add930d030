#include "engine/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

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
    fonts_[key] = f;
    return f;
}

int TextRenderer::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

TextRenderer::Rendered TextRenderer::render(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                            int align) {
    if (text.empty())
        return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    align = std::clamp(align, 0, 2);
    auto key = std::make_tuple(text, pixelSize, bold, wrapWidth, align);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.frame = frame_;
        return it->second.rendered;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f)
        return {};
    TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    Rendered r;
    if (s) {
        r.texture = SDL_CreateTextureFromSurface(renderer_, s);
        r.width = s->w;
        r.height = s->h;
        SDL_FreeSurface(s);
    }
    if (!r.texture)
        return {};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    cache_.emplace(std::move(key), Entry{r, frame_});
    return r;
}

void TextRenderer::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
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
