// SdlPainter: draws a draw list with an SDL renderer (window or software surface). Keeps one
// SDL texture per live picture and frees those whose picture is gone; a picture whose texture
// the renderer refused is asked for again in the next frames. Not copyable; must be destroyed
// before its renderer.
//
// What keeps a frame cheap on SDL's software renderer (the pixels stay those of a plain
// blended, scaled copy): opaque pictures are copied without blending; a picture of one colour
// is a filled rectangle; what a later opaque full-screen command covers, and what is fully
// transparent, is skipped; and a picture drawn at the same size and tint frame after frame is
// scaled and tinted once and then copied pixel for pixel (SDL's blend of an untinted picture
// rounds partly transparent pixels by up to 2 against its tinting blend); and when the
// commands up to a translucent full-screen one (a dimmer under a popup) are those of the last
// frame, the pixels they made are kept and copied; and only what changed since the last frame
// is drawn again: the rectangle around every command that came, went, moved or is drawn
// otherwise (less what an unchanged opaque command over it hides), with everything over it,
// clipped to it (a frame where nothing changed draws nothing). Given the surface the software renderer draws on, translucent fills (dimmers,
// fades) and tinted pictures at their own size (a background fading in) are blended on it
// directly, to the pixel as SDL blends them but several times faster.
// Accelerated renderers scale and tint on the graphics card, keep their textures as they are
// and draw every frame whole. A sliced picture is drawn as its pieces, each a command of its
// own (on the software renderer edged in whole pixels, so they tile what the whole covers).
// What a frame works out is kept for the next: only what changed is worked out again.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace hl {

class SdlPainter {
public:
    // Textures hold ARGB8888: SDL's software blitters blend and tint it on fast paths, which
    // its RGBA byte order lacks.
    static constexpr uint32_t kTextureFormat = 372645892;  // SDL_PIXELFORMAT_ARGB8888
    // target: the surface a software renderer draws on, when the caller holds it.
    explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears the target to black and draws the list.
    void DrawFrame(const DrawList& list, const Viewport& viewport);
    // The texture of a picture, uploaded on first use; nullptr when SDL refuses it.
    SDL_Texture* TextureOf(const PicturePtr& picture);
    // Forgets what the target shows, so the next frame is drawn whole: its pixels were lost or
    // drawn over by someone else (a window shown again or resized).
    void Invalidate() { m_Drawn.clear(); m_Known = false; }
    // A rectangle of target pixels.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const Area&, const Area&) = default;
    };
    // The pixels the last frame drew again: the whole target, a part, or none when nothing
    // changed; and the rectangles they lie in, which never overlap.
    int lastRedrawnPixels() const { return m_Redrawn; }
    const std::vector<Area>& lastRedrawnAreas() const { return m_RedrawnAreas; }
    size_t cachedTextures() const { return m_Textures.size(); }
    // The last frame left out a picture whose texture the renderer refused: the same list drawn
    // again asks for it again.
    bool lacksPictures() const { return m_Lacking; }
    size_t scaledTextures() const;
    bool software() const { return m_Software; }

private:
    // What the pixels of a picture allow, found once when it is uploaded.
    struct Look {
        bool opaque = false;     // every alpha 255
        bool invisible = false;  // every alpha 0
        bool uniform = false;    // one colour everywhere
        uint8_t rgba[4] = {};    // that colour
    };
    struct Entry {
        std::weak_ptr<const Picture> owner;
        SDL_Texture* texture = nullptr;
        Look look;
    };
    // One picture (or part of it) at one size in pixels and one tint.
    using ScaleKey = std::tuple<uint64_t, int, int, int, int, int, int, bool, uint8_t, uint8_t, uint8_t, uint8_t>;
    struct Scaled {
        SDL_Texture* texture = nullptr;  // made once the size held for two frames
        uint64_t lastFrame = 0;
    };
    // A scaled copy is kept while it was used within this many frames.
    static constexpr uint64_t kScaledKeptFrames = 30;
    // The first frame a copy last used in `lastFrame` has stood unused too long.
    static uint64_t ScaledGoneAt(uint64_t lastFrame) { return lastFrame + kScaledKeptFrames + 1; }

    // The pixels after the commands up to a translucent full-screen one, kept once the same
    // commands came two frames running.
    struct Backdrop {
        std::vector<DrawCommand> commands;
        Viewport viewport;
        int width = 0, height = 0;
        SDL_Texture* pixels = nullptr;
    };

    // Where a command may touch pixels and what it was drawn with, to find what changed from
    // one frame to the next.
    struct Drawn {
        const DrawCommand* command = nullptr;  // in the kept frame's list, which outlives it
        Area area;                       // empty when it draws nothing
        const SDL_Texture* with = nullptr;  // the picture or its scaled copy; nullptr for a fill
        uint8_t tint[4] = {};
        bool behindBackdrop = false;  // its pixels come from the kept backdrop
    };

    // One frame's working, defined beside the phases that hand it on. The last frame's is kept:
    // a command like one of the last frame's (at the same place from the start or from the end)
    // takes its pieces, pixels and way from there, and a list like the last one, once nothing
    // of it waits for a scaled copy or the backdrop, is not worked out again at all.
    struct Prepared;  // a command in target pixels
    struct Way;       // how a command is drawn
    struct Frame;

    // The phases of a frame, in the order DrawFrame runs them.
    bool Unchanged(const DrawList& given, const Viewport& vp, const SDL_Rect& target);
    void ExpandSlices(Frame& f) const;
    void Prepare(Frame& f);
    void ChooseBackdrop(Frame& f);
    bool LastBackdropAgain(const Frame& f) const;
    void DecideWays(Frame& f);
    std::vector<Drawn> Shown(const Frame& f) const;
    void FindDamage(Frame& f, const std::vector<Drawn>& shown) const;
    // The damage search's steps.
    bool MustDrawWhole(const Frame& f) const;
    bool ShownAlike(const Frame& f, const std::vector<Drawn>& shown, size_t was, size_t now) const;
    void FindChanges(Frame& f, const std::vector<Drawn>& shown) const;
    static void WidenToResampled(Frame& f, const std::vector<Drawn>& shown);
    void Remember(const Frame& f, std::vector<Drawn> shown);
    void Paint(Frame& f);
    // What the phases share.
    static bool ClipOf(const Frame& f, const DrawCommand& c, SDL_Rect& clip);
    static bool Opaque(const Prepared& p, const DrawCommand& c);
    static bool Hides(const Frame& f, size_t i);
    Way DecideWay(const Frame& f, size_t i);
    void SetClip(Frame& f, const SDL_Rect* r);
    void Draw(Frame& f, size_t i, const SDL_Rect& region);

    Entry* EntryOf(const PicturePtr& picture);
    // A picture's pixels in the texture format, into rows `pitch` bytes apart, and what they allow.
    static Look ToTexturePixels(const Image& img, void* to, int pitch);
    void KeepBackdrop(const SDL_Rect& target);
    void DropBackdrop();
    void BlendFill(SDL_Rect rect, const SDL_Rect* clip, const uint8_t rgba[4]);
    bool BlendTinted(const Frame& f, const SDL_Rect& dest, SDL_Texture* tex, bool whole, const SDL_Rect& part,
                     const uint8_t tint[4]);
    SDL_Texture* ScaledTexture(const PicturePtr& picture, SDL_Texture* source, const SDL_Rect& src, int w, int h,
                               bool insideTarget, const uint8_t tint[4], Scaled*& entry);
    void Purge();
    bool PurgeDue() const;
    void KeepScaledCopies(const Frame& f);

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Target = nullptr;  // only when in a format BlendFill knows
    bool m_Software = false;
    std::unordered_map<uint64_t, Entry> m_Textures;
    std::map<ScaleKey, Scaled> m_Scaled;
    Backdrop m_Backdrop;
    SDL_Texture* m_SpareBackdrop = nullptr;  // the last one's pixels, reused at the same size
    uint64_t m_Frame = 0;
    uint64_t m_ReleasedSeen = 0;    // Picture::Released() at the last purge
    uint64_t m_ScaledDue = 0;       // the first frame a scaled copy may have gone unused too long
    std::unique_ptr<Frame> m_Last;  // the last frame's working; the next one reuses its memory
    std::unique_ptr<Frame> m_Next;
    bool m_Settled = false;  // the last frame drew nothing and left nothing to make
    bool m_Lacking = false;  // the last frame left out a picture whose texture the renderer refused
    // What the target shows: the last frame's commands, from the first one drawn.
    std::vector<Drawn> m_Drawn;
    bool m_Known = false;
    Viewport m_DrawnViewport;
    int m_DrawnWidth = 0, m_DrawnHeight = 0;
    int m_Redrawn = 0;
    std::vector<Area> m_RedrawnAreas;
};

}  // namespace hl
