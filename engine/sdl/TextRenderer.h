#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// Text rendered into textures, kept while they are in use: plain text in its own colour (the
// software renderer copies an untinted texture several times faster than a tinted one), rich text
// white outside its colour runs, for the painter's tint. Fonts are opened per pixel size, so text
// stays sharp at any window size.
class TextRenderer {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // The texture carries the asked colour: drawn untinted but for its alpha.
        bool inColour = false;
    };

    // regularFont and boldFont are TrueType files; an empty bold path uses the regular face.
    TextRenderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ready() const { return ready_; }
    // wrapWidth 0 keeps each line whole; align places the lines of a block (0 left, 1 centre,
    // 2 right). Empty text or a failed font gives an empty result. With richText, the text's
    // `<color=...>` runs come out in their colours (the rest white, for the painter's tint) and
    // the markup is not drawn. Plain text comes out in rgb (0xRRGGBB); a texture of another colour
    // of the same text is dropped with the unused ones.
    Rendered render(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align = 0,
                    bool richText = false, uint32_t rgb = 0xFFFFFFu);
    // Pixel height of one line at that size.
    int lineHeight(int pixelSize, bool bold);
    // Drops textures unused for kKeepFrames frames; call once per frame.
    void endFrame();
    std::size_t cachedTextures() const { return cache_.size(); }

    static constexpr int kMaxPixelSize = 512;
    static constexpr uint64_t kKeepFrames = 30;

  private:
    TTF_Font* font(int pixelSize, bool bold);
    // The colour runs laid out line by line (broken between words, as the plain rendering is).
    SDL_Surface* renderRuns(TTF_Font* f, const std::string& text, int wrapWidth, int align);

    SDL_Renderer* renderer_;
    std::string paths_[2];
    bool ready_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    struct Entry {
        Rendered rendered;
        uint64_t frame = 0;
    };
    std::map<std::tuple<std::string, int, bool, int, int, bool, uint32_t>, Entry> cache_;
    uint64_t frame_ = 1;
};

}  // namespace engine::sdl
