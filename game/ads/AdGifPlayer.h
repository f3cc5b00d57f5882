// AdGifPlayer: plays an animated GIF into a picture shown by a raw-picture widget (Texture)
// or a sprite of its own object, frame by frame at the frames' delays.
//
// Rules:
// - Decoding runs on the player's own worker by default ("gifDecoder" + number), one frame
//   ahead of display; the main thread only copies a finished frame into the picture.
// - The player's lock guards the decoder and its frame buffer (held by Init, Load, the
//   showing of a frame and each decoded frame), so the worker never writes the buffer while
//   a frame is copied out of it. The frame cache has a lock of its own. Frame-ready and
//   cancel are atomic; the wake event releases one decode step per signal.
// - One worker per player, reused by every later Init while it lives; a worker that
//   finished (caching read the whole file) is replaced by a new one with its cancel cleared.
//   Quitting the app or destroying the player stops and joins the worker.
// - Frames go into the picture as the decoder gives them (rows bottom-up); the target draws
//   them flipped, so no row is converted.
// - Played as they decode, frames go up at most at the size the target is drawn: a larger
//   screen is shrunk on the worker, so the main thread copies no more than it shows.
// - A frame's delay under kLeastDelay (none given, or one hundredth) shows it for kShortDelay,
//   as browsers show such GIFs: a file of zero delays would otherwise put a whole canvas into
//   a new picture at every engine frame.
// - However short its delays, a GIF puts at most kMaxCanvasPixelsPerSecond of its screen on
//   show a second: each shown frame costs a whole canvas (decoded onto the last one, copied
//   out, shrunk), so the frames of a large screen stay up longer, in their order.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/render/Picture.h"
#include "engine/ui/Widget.h"
#include "game/ads/AdGifDecoder.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/Event.h"

namespace hl::KavoSDK {

#define HL_ENUM_GifPlayerState(X) X(PreProcessing, 0) X(Loading, 1) X(Stopped, 2) X(Playing, 3) X(Error, 4) X(Disabled, 5)
#define HL_ENUM_GifPath(X) X(StreamingAssetsPath, 0) X(PersistentDataPath, 1) X(TemporaryCachePath, 2)
HL_DEFINE_ENUM(GifPlayerState, HL_ENUM_GifPlayerState)
HL_DEFINE_ENUM(GifPath, HL_ENUM_GifPath)

// Auto-resetting: one Set releases one Wait; starts unsignalled.
class GifWakeEvent {
public:
    void Set();
    void Wait();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_Signalled = false;
};

class AdGifPlayer : public ComponentT<AdGifPlayer> {
public:
    using GifFrame = AdGifDecoder::GifFrame;
    static inline const std::string kSpriteName = "Gif Player Sprite";

    AdGifPlayer() = default;
    // A copy (a cloned template) takes the settings and the target, never the playback.
    AdGifPlayer(const AdGifPlayer& other);
    AdGifPlayer& operator=(const AdGifPlayer&) = delete;
    ~AdGifPlayer() override;

    // Settings (scene data).
    bool Loop = true;
    bool AutoPlay = true;
    std::string FileName;
    GifPath Path = GifPath::StreamingAssetsPath;
    bool CacheFrames = false;
    bool BufferAllFrames = false;
    bool UseThreadedDecoder = true;
    bool OverrideTimeScale = false;
    float TimeScale = 1;
    int TargetMaterialNumber = 0;  // kept for the scene data; this engine's targets have no materials

    GifPlayerState State = GifPlayerState::PreProcessing;
    Event<> OnReady, OnLoadError;

    void Init();
    void Load(std::span<const uint8_t> bytes);
    void Play();
    void Pause();

    Widget* TargetComponent() const { return m_Target.get(); }
    void SetTargetComponent(Widget* target) { m_Target = target; }
    int Width() const;
    int Height() const;
    int GetNumberOfFrames() const;
    int CurrentFrameNumber() const { return m_CurrentFrameNumber; }
    const GifFrame& CurrentFrame() const { return m_CurrentFrame; }
    // The picture the frames go into.
    PicturePtr GifTexture() const { return m_Texture; }
    // Whether a decode worker is running now (tests).
    bool HasDecodeThread() const { return m_ThreadAlive.load(); }
    bool FrameReady() const { return m_FrameReady.load(); }
    // The folder a file name is joined to for a path kind.
    static std::string FolderOf(GifPath path);

    // The frame cache holds a whole canvas per frame, so a small file of many tiny frames could
    // claim far more than it encodes: the cache gets at most kCacheBytesPerFileByte bytes per
    // byte of the file (as a picture may claim pixels), never under kMinCacheBytes (a short ad
    // loop) nor over kMaxCacheBytes (one screen's ad). Past it the player decodes as it plays.
    static constexpr size_t kCacheBytesPerFileByte = 1024;
    static constexpr size_t kMinCacheBytes = size_t{2} << 20;
    static constexpr size_t kMaxCacheBytes = size_t{64} << 20;
    static size_t CacheBudget(size_t fileBytes);
    // Whatever the cache holds, a shown frame lives as several whole canvases at once: the
    // decoder's canvas and frame buffer, the picture and the painter's texture with its upload.
    // A screen over kMaxCanvasPixels (far above any ad, 620 x 1102) is refused as unreadable, so
    // those stay within the budget; a small file can claim a 4096 x 4096 screen.
    static constexpr size_t kMaxCanvasPixels = size_t{2048} * 2048;
    static constexpr float kLeastDelay = 0.02f, kShortDelay = 0.1f;
    // The largest screen five times a second; a popup-sized one (620 x 1102) thirty times.
    static constexpr double kMaxCanvasPixelsPerSecond = 5.0 * static_cast<double>(kMaxCanvasPixels);
    // How long a frame of that delay (seconds) on a screen of that size stays on show.
    static float ShownDelay(float delay, int width, int height);
    static bool CanvasFits(int width, int height);
    bool Caching() const {
        std::lock_guard lk(m_Lock);
        return m_Caching;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { StopThread(); }
    void OnApplicationQuit() override { StopThread(); }

private:
    Step LoadByName();
    void MakeTargetTexture();
    void BindTexture();
    void ShowNextFrame();  // under the lock
    void RequestNextFrame();
    void BufferFrames();
    void CopyToCache(const GifFrame& frame);  // under the lock; stops caching past the budget
    bool AllCached() const;
    void StartThread();
    void StopThread();
    void DecodeLoop(std::shared_ptr<GifWakeEvent> wake);
    void PutIntoTexture(std::span<const uint8_t> pixels);
    void ShrinkFrame();  // under the lock: the decoder's frame at the texture's size
    float CountTime();

    bool m_Caching = false, m_BufferAll = false, m_Threaded = true;
    bool m_FirstShown = false;
    float m_SecondsTillNext = 0;
    double m_LastRealTime = -1;
    int m_CurrentFrameNumber = 0;
    GifFrame m_CurrentFrame;
    Ref<Widget> m_Target;
    PicturePtr m_Texture;
    std::string m_SpriteAtlas;
    bool m_Shrinks = false;          // the texture is smaller than the screen (under the lock)
    std::vector<uint8_t> m_Shrunk;  // the decoder's frame at the texture's size

    mutable std::mutex m_Lock;  // the decoder and its frame buffer
    std::unique_ptr<AdGifDecoder> m_Decoder;
    mutable std::mutex m_CacheLock;
    std::vector<GifFrame> m_Cache;
    size_t m_CacheBytes = 0, m_CacheBudget = 0;

    std::thread m_Thread;
    std::shared_ptr<GifWakeEvent> m_Wake;
    std::atomic<bool> m_Cancel{false};
    std::atomic<bool> m_FrameReady{false};
    std::atomic<bool> m_ThreadAlive{false};
};

}  // namespace hl::KavoSDK

namespace hl {
HL_ENUM_INFO(KavoSDK::GifPlayerState, HL_ENUM_GifPlayerState)
HL_ENUM_INFO(KavoSDK::GifPath, HL_ENUM_GifPath)
}  // namespace hl
