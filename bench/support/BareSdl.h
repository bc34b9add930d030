/*
 * Flattens a draw list into an array of textured or plain rectangles and replays it with direct
 * SDL calls. The constructor does the costly work: it works out each piece's place, size and angle
 * from its transform, renders the texts and makes the blank card faces. draw() then walks the
 * array in list order, so later pieces land on earlier ones. runBareSdl builds the array outside
 * the timed loop and repeats draw() inside it. Textures belong to the SDL renderer that made them,
 * so both steps need the same one, and it has to outlive the object.
 */
#pragma once

// The reference the window backend's frames are measured against: the pieces of a frame the
// backend drew, prepared once as plain SDL textures and rectangles, and drawn with plain SDL
// calls (no tree, no caches, no still layer).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/sdl/DrawItem.h"

namespace benchsupport {

class BareSdl {
  public:
    BareSdl(SDL_Renderer* r, const engine::sdl::DrawList& frame) {
        using engine::sdl::DrawItem;
        TTF_Init();
        TTF_Font* font = TTF_OpenFont(CARDCLIENT_DEFAULT_FONT_PATH, 20);
        std::map<std::pair<int, int>, SDL_Texture*> faces;
        for (const DrawItem& it : frame) {
            const engine::Affine2& m = it.toPixels;
            // The lengths of the transformed axes give the scale whatever the rotation: a = 0.6, b
            // = 0.8 yields sx = 1, so an 80 wide piece stays 80 wide and turns by about 53
            // degrees.
            const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
            const engine::Vec2 c = m.apply({(it.min.x + it.max.x) * 0.5f, (it.min.y + it.max.y) * 0.5f});
            Op op;
            op.rect = {0, 0, (it.max.x - it.min.x) * sx, (it.max.y - it.min.y) * sy};
            op.angle = m.b == 0 ? 0.0 : std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
            // Expects channels from 0 to 1 and cuts off the fraction: 0.85 becomes 216.
            op.color = {static_cast<Uint8>(it.color.r * 255), static_cast<Uint8>(it.color.g * 255),
                        static_cast<Uint8>(it.color.b * 255), static_cast<Uint8>(it.color.a * 255)};
            if (it.kind == DrawItem::Kind::Text && font) {
                // A text that yields no surface is left out, so pieces() can be smaller than the
                // frame's list. The others keep the surface's own size, centred on the piece, and
                // aren't stretched to its box.
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, it.text.c_str(), {255, 255, 255, 255});
                if (!s)
                    continue;
                op.texture = SDL_CreateTextureFromSurface(r, s);
                op.rect.w = static_cast<float>(s->w);
                op.rect.h = static_cast<float>(s->h);
                SDL_FreeSurface(s);
                owned_.push_back(op.texture);
            } else if (it.kind == DrawItem::Kind::Painted || it.kind == DrawItem::Kind::Picture) {
                // Faces are shared by whole-pixel size, so equal cards use one texture. The floor
                // of 1 is there because SDL refuses a texture with no width or height.
                const std::pair<int, int> size{std::max(1, static_cast<int>(op.rect.w)),
                                               std::max(1, static_cast<int>(op.rect.h))};
                SDL_Texture*& face = faces[size];
                if (!face) {
                    face = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             size.first, size.second);
                    std::vector<Uint32> white(static_cast<std::size_t>(size.first * size.second),
                                              0xfff8f8f4u);
                    // The last argument is the row length in bytes: 4 per pixel, so 320 for a face
                    // 80 wide.
                    SDL_UpdateTexture(face, nullptr, white.data(), size.first * 4);
                    SDL_SetTextureScaleMode(face, SDL_ScaleModeNearest);
                    owned_.push_back(face);
                }
                op.texture = face;
            }
            op.rect.x = c.x - op.rect.w * 0.5f;
            op.rect.y = c.y - op.rect.h * 0.5f;
            ops_.push_back(op);
        }
        if (font)
            TTF_CloseFont(font);
    }
    ~BareSdl() {
        for (SDL_Texture* t : owned_)
            SDL_DestroyTexture(t);
        TTF_Quit();
    }
    // A copy would destroy the same textures a second time.
    BareSdl(const BareSdl&) = delete;
    BareSdl& operator=(const BareSdl&) = delete;

    std::size_t pieces() const { return ops_.size(); }

    void draw(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Op& op : ops_) {
            if (!op.texture) {
                SDL_SetRenderDrawBlendMode(r, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRectF(r, &op.rect);
            } else {
                SDL_SetTextureBlendMode(op.texture, op.angle == 0 && op.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                                       : SDL_BLENDMODE_BLEND);
                // Alpha and blend mode stay on the texture, and cards share theirs, so both are
                // set anew for each piece.
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                if (op.angle == 0)
                    SDL_RenderCopyF(r, op.texture, nullptr, &op.rect);
                else
                    SDL_RenderCopyExF(r, op.texture, nullptr, &op.rect, op.angle, nullptr, SDL_FLIP_NONE);
            }
        }
        // SDL may queue draw calls; flushing makes the drawing happen within the timed iteration.
        SDL_RenderFlush(r);
    }

  private:
    struct Op {
        SDL_Texture* texture = nullptr;
        SDL_FRect rect{};
        double angle = 0;
        SDL_Color color{};
    };
    std::vector<Op> ops_;
    // Holds each texture once, while several entries in ops_ may point to the same face; the
    // destructor frees from here.
    std::vector<SDL_Texture*> owned_;
};

// Draws the pieces bare in a loop: the reference for the frame that drew them.
inline void runBareSdl(benchmark::State& state, SDL_Renderer* r, const engine::sdl::DrawList& frame) {
    BareSdl bare(r, frame);
    for (auto _ : state) {
        bare.draw(r);
        benchmark::ClobberMemory();
    }
    state.counters["pieces"] = static_cast<double>(bare.pieces());
}

}  // namespace benchsupport
