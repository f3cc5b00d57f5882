// AdGifPlayer: loading, the decode worker and the per-frame showing.
#include "game/ads/AdGifPlayer.h"

#include <algorithm>
#include <cmath>
#include <pthread.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/image/RowReducer.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "game/ads/KavoADImageCache.h"

namespace hl::KavoSDK {

namespace {

// Loads a GIF from a folder or over HTTP, decodes it on a worker or in the calling thread, and
// shows its frames on a Texture or Sprite. Init makes the decoder and worker; Load reads the
// header and asks for the first frame; m_FrameReady tells Update that one waits, and ShowNextFrame
// puts it up and asks for the next. m_Lock guards the decoder and the picture size it shrinks to,
// m_CacheLock the cached frames; where both are held, m_Lock is taken first. When the cache
// outgrows its budget, playback goes on by decoding.
std::atomic<int> s_ThreadNumber{0};

std::string UrlEscape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char is not valid for isalnum and would index hex out
    // of range. A slash, 0x2F, becomes %2F.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string StateText(GifPlayerState s) { return std::string(EnumName(s)); }

}  // namespace

void GifWakeEvent::Set() {
    {
        // The flag keeps a signal sent before the worker waits. Several calls before it wakes
        // count as one.
        std::lock_guard lk(m_Mutex);
        m_Signalled = true;
    }
    m_Cv.notify_one();
}

void GifWakeEvent::Wait() {
    std::unique_lock lk(m_Mutex);
    // The predicate returns at once for an earlier signal and ignores wake-ups without one; the
    // flag is then cleared for the next round.
    m_Cv.wait(lk, [this] { return m_Signalled; });
    m_Signalled = false;
}

// Only the settings and the target are copied. Decoder, cache, texture and worker stay with the
// original, so the copy needs its own Init.
AdGifPlayer::AdGifPlayer(const AdGifPlayer& other)
    : ComponentT<AdGifPlayer>(other),
      Loop(other.Loop),
      AutoPlay(other.AutoPlay),
      FileName(other.FileName),
      Path(other.Path),
      CacheFrames(other.CacheFrames),
      BufferAllFrames(other.BufferAllFrames),
      UseThreadedDecoder(other.UseThreadedDecoder),
      OverrideTimeScale(other.OverrideTimeScale),
      TimeScale(other.TimeScale),
      TargetMaterialNumber(other.TargetMaterialNumber),
      m_Target(other.m_Target) {}

// The worker uses this object through `this`, so it must be joined before the members go.
AdGifPlayer::~AdGifPlayer() { StopThread(); }

void AdGifPlayer::Awake() {
    // An Init made earlier has moved State on, so it is not repeated here.
    if (State == GifPlayerState::PreProcessing) Init();
}

void AdGifPlayer::Init() {
    m_Threaded = UseThreadedDecoder;
    {
        std::lock_guard lk(m_CacheLock);
        m_Cache.clear();
        m_CacheBytes = 0;
    }
    if (GameObject* obj = gameObject()) {
        // A Texture wins over a Sprite on the same object; with neither, the target already set is
        // kept.
        if (auto* t = obj->GetComponent<Texture>())
            m_Target = t;
        else if (auto* s = obj->GetComponent<Sprite>())
            m_Target = s;
    }
    {
        std::lock_guard lk(m_Lock);
        m_Caching = CacheFrames;
        // Buffering every frame makes sense only where they are kept, so it is off without
        // caching.
        m_BufferAll = BufferAllFrames && m_Caching;
        m_Decoder = std::make_unique<AdGifDecoder>();
        m_CurrentFrameNumber = 0;
        m_FirstShown = false;
        m_FrameReady = false;
        m_CurrentFrame = {};
    }
    State = GifPlayerState::Disabled;
    // Before the load, so that the wake event exists when Load asks for the first frame.
    if (m_Threaded && !m_ThreadAlive) StartThread();
    if (!FileName.empty()) StartStep(LoadByName());
}

void AdGifPlayer::Load(std::span<const uint8_t> bytes) {
    std::unique_lock lk(m_Lock);
    if (!m_Decoder) m_Decoder = std::make_unique<AdGifDecoder>();
    if (m_Decoder->Read(bytes) != AdGifDecoder::StatusOk ||
        !CanvasFits(m_Decoder->GetFrameWidth(), m_Decoder->GetFrameHeight())) {
        // Released before the event, so a handler can call Width() or Height(), which take the
        // same lock.
        lk.unlock();
        Log::Warning("Error loading gif");
        State = GifPlayerState::Error;
        OnLoadError.Raise();
        return;
    }
    m_CacheBudget = CacheBudget(bytes.size());
    State = GifPlayerState::PreProcessing;
    // Must come before the first request: ShrinkFrame takes its size from this texture. A worker
    // woken below still waits for m_Lock until Load lets go.
    MakeTargetTexture();
    if (m_BufferAll)
        BufferFrames();
    else
        RequestNextFrame();
    State = GifPlayerState::Stopped;
    lk.unlock();
    OnReady.Raise();
    // Play accepts only the Stopped state set above, and comes after OnReady so that listeners
    // hear of the load first.
    if (AutoPlay) Play();
}

void AdGifPlayer::Play() {
    if (State != GifPlayerState::Stopped) {
        Log::Warning("Can't play GIF playback. State is: " + StateText(State));
        return;
    }
    State = GifPlayerState::Playing;
}

void AdGifPlayer::Pause() {
    if (State != GifPlayerState::Playing) {
        // Popups pause their picture when they close, often before it began: nothing is wrong.
        Log::Info("Can't pause GIF is not playing. State is: " + StateText(State));
        return;
    }
    // Also reached from ShowNextFrame at the end of a GIF that does not loop; Play can then start
    // it again.
    State = GifPlayerState::Stopped;
}

int AdGifPlayer::Width() const {
    // The worker may be decoding, so even this short read takes the lock.
    std::lock_guard lk(m_Lock);
    return m_Decoder ? m_Decoder->GetFrameWidth() : 0;
}

int AdGifPlayer::Height() const {
    std::lock_guard lk(m_Lock);
    return m_Decoder ? m_Decoder->GetFrameHeight() : 0;
}

int AdGifPlayer::GetNumberOfFrames() const {
    std::lock_guard lk(m_Lock);
    // This counts the frames decoded so far in the current pass, and starts again when the decoder
    // loops; the total after a whole pass is the decoder's NumberOfFrames().
    return m_Decoder ? m_Decoder->GetFrameCount() : 0;
}

std::string AdGifPlayer::FolderOf(GifPath path) {
    Engine& e = Engine::Current();
    switch (path) {
    case GifPath::PersistentDataPath: return e.dataDir().string();
    case GifPath::TemporaryCachePath: return (e.dataDir() / "cache").string();
    default: return e.resources().root().string();
    }
}

Step AdGifPlayer::LoadByName() {
    if (FileName.empty()) {
        Log::Info("File name not set");
        co_return;
    }
    State = GifPlayerState::Loading;
    std::string address = FileName.rfind("http", 0) == 0 ? FileName : FolderOf(Path) + "/" + FileName;
    if (address.rfind("http", 0) != 0) {
        // A file of the device's own folders.
        auto bytes = ReadFileBytes(address);
        if (!bytes) {
            Log::Warning("File load error.\nno such file\nPath:" + UrlEscape(address));
            State = GifPlayerState::Error;
            co_return;
        }
        Load(*bytes);
        co_return;
    }
    // A bare # would start the URL's fragment and cut the name short. The search resumes 3 further
    // on, past the inserted %23: a#b becomes a%23b.
    for (size_t at = address.find('#'); at != std::string::npos; at = address.find('#', at + 3))
        address.replace(at, 1, "%23");
    auto* http = Engine::Current().GetService<HttpClient>();
    if (!http) {
        Log::Warning("File load error.\nno HTTP client\nPath:" + UrlEscape(address));
        State = GifPlayerState::Error;
        co_return;
    }
    HttpRequestPtr req = http->Get(address, {.maxBodyBytes = KavoADImageCache::kMaxPictureBytes});
    // The coroutine pauses here until the request ends; its own reference keeps the response alive
    // meanwhile.
    co_await WaitRequest(req);
    const HttpResponse& r = req->response();
    if (!r.ok()) {
        std::string error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
        Log::Warning("File load error.\n" + error + "\nPath:" + UrlEscape(address));
        State = GifPlayerState::Error;
    } else {
        // Only a view of the body is passed, but the decoder copies the bytes in Read, so the
        // request can be dropped afterwards.
        Load(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size()));
    }
    req.reset();
}

void AdGifPlayer::MakeTargetTexture() {
    const int w = m_Decoder->GetFrameWidth(), h = m_Decoder->GetFrameHeight();
    // Frames played as they decode go up at the size the target is drawn, shrunk beside the
    // frame: a screen far larger than its place would cost a whole canvas per shown frame.
    // Cached frames are kept whole and go up as they are.
    int keptWidth = w, keptHeight = h;
    if (const Widget* target = m_Target.get(); target && !m_Caching && w > 0 && h > 0) {
        // Rounded up and held between 1 and the frame's size, so it never enlarges: a 1000 x 500
        // frame on a 300 x 150 target is kept at 300 x 150, and a target of width 0 still gets 1.
        keptWidth = std::clamp(static_cast<int>(std::ceil(target->width())), 1, w);
        keptHeight = std::clamp(static_cast<int>(std::ceil(target->height())), 1, h);
    }
    m_Shrinks = keptWidth != w || keptHeight != h;
    m_Shrunk.clear();
    // A texture of the right size is kept, so loading again shows the old picture until the new
    // first frame is put up.
    if (m_Texture && m_Texture->width() == keptWidth && m_Texture->height() == keptHeight && w > 0) return;
    if (w > 0 && h > 0) {
        m_Texture = Picture::Make(Image(keptWidth, keptHeight));
    } else {
        Image black(1, 1);
        black.rgba = {0, 0, 0, 255};
        m_Texture = Picture::Make(std::move(black));
    }
}

// Runs right after a decode with m_Lock held, on the worker when there is one, which spares the
// showing thread this work. If caching was on at load, m_Shrinks is false, and frames go up whole
// even after the cache is given up.
void AdGifPlayer::ShrinkFrame() {
    if (!m_Shrinks || m_Caching || !m_Decoder->HasCurrentFrame() || !m_Texture) return;
    const GifFrame& frame = m_Decoder->GetCurrentFrame();
    const int w = m_Decoder->GetFrameWidth(), h = m_Decoder->GetFrameHeight();
    if (frame.Image.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return;
    // The size comes from the texture and not from the target, which may have changed since;
    // PutIntoTexture refuses any other size.
    m_Shrunk = ShrinkWhole(frame.Image.data(), w, h, m_Texture->width(), m_Texture->height()).rgba;
}

void AdGifPlayer::BindTexture() {
    Widget* target = m_Target.get();
    if (!target) return;
    // The decoder's rows are bottom-up.
    target->flipRows = true;
    if (auto* tex = dynamic_cast<Texture*>(target)) {
        tex->SetPicture(m_Texture);
    } else if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        // The size is read before the atlas and name change and set again after, so the sprite
        // keeps its place in the layout.
        float w = sprite->width(), h = sprite->height();
        // The object's address gives each live player an atlas name of its own.
        m_SpriteAtlas = "GifPlayer#" + std::to_string(reinterpret_cast<uintptr_t>(this));
        if (auto* atlases = AtlasRegistry::Current()) atlases->Add(m_SpriteAtlas, kSpriteName, m_Texture);
        sprite->SetAtlas(m_SpriteAtlas);
        sprite->SetSpriteName(kSpriteName);
        sprite->SetSize(w, h);
    }
}

void AdGifPlayer::PutIntoTexture(std::span<const uint8_t> pixels) {
    int w = m_Texture ? m_Texture->width() : 0, h = m_Texture ? m_Texture->height() : 0;
    // Bytes of the wrong size are ignored and the picture on show stays.
    if (w <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels.begin(), pixels.end());
    m_Texture = Picture::Make(std::move(img));
    Widget* target = m_Target.get();
    if (auto* tex = dynamic_cast<Texture*>(target)) {
        tex->SetPicture(m_Texture);
    } else if (dynamic_cast<Sprite*>(target) && !m_SpriteAtlas.empty()) {
        if (auto* atlases = AtlasRegistry::Current()) atlases->Add(m_SpriteAtlas, kSpriteName, m_Texture);
    }
}

bool AdGifPlayer::AllCached() const { return m_Caching && m_Decoder && m_Decoder->AllFramesRead(); }

void AdGifPlayer::RequestNextFrame() {
    // Cleared before the request, so Update waits for the new frame and does not take the old one
    // twice. Callers hold m_Lock.
    m_FrameReady = false;
    if (m_Threaded) {
        if (m_Wake) m_Wake->Set();
        return;
    }
    if (AllCached()) return;
    // While caching, the decoder must stop at the trailer, since AllFramesRead marks the cache as
    // complete. Otherwise it loops by itself.
    m_Decoder->ReadNextFrame(!m_Caching);
    bool newFrame = !m_Decoder->AllFramesRead() && !m_Decoder->Error();
    if (m_Caching && newFrame) CopyToCache(m_Decoder->GetCurrentFrame());
    if (newFrame) ShrinkFrame();
    // Set after the trailer or an error too, or Update would wait for a frame that never comes.
    m_FrameReady = true;
}

void AdGifPlayer::BufferFrames() {
    if (m_Threaded) {
        if (m_Wake) m_Wake->Set();
        return;
    }
    while (m_Caching && !m_Decoder->Error()) {
        m_Decoder->ReadNextFrame(false);
        // The call that meets the trailer gives no new frame, so copying then would cache the last
        // one twice. CopyToCache can also end this loop by turning m_Caching off.
        if (m_Decoder->AllFramesRead() || m_Decoder->Error()) break;
        CopyToCache(m_Decoder->GetCurrentFrame());
    }
    m_FrameReady = true;
}

float AdGifPlayer::ShownDelay(float delay, int width, int height) {
    const double pixels = static_cast<double>(std::max(width, 0)) * static_cast<double>(std::max(height, 0));
    // The larger the canvas, the longer each frame must stay, which limits the pixels put up per
    // second. A delay below kLeastDelay is first replaced by kShortDelay.
    const float least = static_cast<float>(pixels / kMaxCanvasPixelsPerSecond);
    return std::max(delay < kLeastDelay ? kShortDelay : delay, least);
}

bool AdGifPlayer::CanvasFits(int width, int height) {
    // Load asks this after the decoder has refused sides above 4096, so the product cannot
    // overflow there.
    return static_cast<size_t>(width) * static_cast<size_t>(height) <= kMaxCanvasPixels;
}

size_t AdGifPlayer::CacheBudget(size_t fileBytes) {
    // Comparing against the quotient avoids a product that could overflow for a huge file.
    const size_t perByte = fileBytes > kMaxCacheBytes / kCacheBytesPerFileByte ? kMaxCacheBytes : fileBytes * kCacheBytesPerFileByte;
    return std::clamp(perByte, kMinCacheBytes, kMaxCacheBytes);
}

void AdGifPlayer::CopyToCache(const GifFrame& frame) {
    if (m_CacheBytes + frame.Image.size() > m_CacheBudget) {
        Log::Warning("Gif frames exceed the cache budget; decoding while playing");
        std::lock_guard lk(m_CacheLock);
        // Swapping with an empty vector gives back its storage as well, which clear() would keep.
        // A frame still on show holds its own share of its bytes.
        std::vector<GifFrame>().swap(m_Cache);
        m_CacheBytes = 0;
        m_Caching = false;
        m_BufferAll = false;
        return;
    }
    // The decoder overwrites its buffer with the next frame, so the cache needs its own bytes.
    // They are copied before m_CacheLock is taken, to hold it only briefly.
    GifFrame copy = AdGifDecoder::CopyFrame(frame);
    std::lock_guard lk(m_CacheLock);
    m_CacheBytes += copy.Image.size();
    m_Cache.push_back(std::move(copy));
}

void AdGifPlayer::StartThread() {
    // Assigning to a std::thread that is still joinable would end the program.
    if (m_Thread.joinable()) m_Thread.join();  // a worker that finished
    m_Cancel = false;
    m_Wake = std::make_shared<GifWakeEvent>();
    // Set before the thread starts; afterwards it could overwrite the false of a worker that
    // finished at once.
    m_ThreadAlive = true;
    m_Thread = std::thread([this, wake = m_Wake] { DecodeLoop(wake); });
    std::string name = "gifDecoder" + std::to_string(++s_ThreadNumber);
    // Linux allows 15 characters and a terminator; "gifDecoder" leaves room for five digits.
    pthread_setname_np(m_Thread.native_handle(), name.substr(0, 15).c_str());
}

// The cancel flag goes first, so the woken worker sees it. It is tested between frames, so the
// join can last as long as one decode. The caller must not hold m_Lock, which the worker may need
// to get that far.
void AdGifPlayer::StopThread() {
    m_Cancel = true;
    if (m_Wake) m_Wake->Set();
    if (m_Thread.joinable()) m_Thread.join();
}

// Each wake decodes one frame, or the whole file when buffering. The worker ends at an error, at
// the trailer while caching, or on cancel.
void AdGifPlayer::DecodeLoop(std::shared_ptr<GifWakeEvent> wake) {
    bool finished = false;
    while (!finished && !m_Cancel) {
        wake->Wait();
        while (!m_Cancel) {
            std::unique_lock lk(m_Lock);
            if (!m_Decoder) break;
            // Read anew each round, because CopyToCache can turn both off; the worker then goes on
            // one frame per wake.
            bool caching = m_Caching, all = m_BufferAll;
            if (caching && m_Decoder->AllFramesRead()) {
                m_FrameReady = true;
                finished = true;
                break;
            }
            m_Decoder->ReadNextFrame(!caching);
            // Every call gives a frame, an error or the trailer.
            if (m_Decoder->AllFramesRead() || m_Decoder->Error()) {
                m_FrameReady = true;
                finished = true;
                break;
            }
            if (caching) CopyToCache(m_Decoder->GetCurrentFrame());
            // The lock is released between frames, and m_FrameReady stays unset until the trailer,
            // so showing starts with everything cached.
            if (all) continue;
            ShrinkFrame();
            m_FrameReady = true;
            break;
        }
    }
    m_Cancel = true;
    // Lets a later Init start a new worker.
    m_ThreadAlive = false;
    wake->Set();
}

float AdGifPlayer::CountTime() {
    Engine& e = Engine::Current();
    if (!OverrideTimeScale) return e.frame().deltaTime;
    double now = static_cast<double>(e.wallClock().Now().time_since_epoch().count()) / 1e6;
    // A negative value means no earlier reading, so the first call gives 0. After that, 0.016 s at
    // TimeScale 2 counts as 0.032.
    if (m_LastRealTime < 0) m_LastRealTime = now;
    double dt = now - m_LastRealTime;
    m_LastRealTime = now;
    return static_cast<float>(dt) * TimeScale;
}

void AdGifPlayer::Update() {
    if (!m_FrameReady) return;
    // The first frame goes up even before Play, so a stopped player still shows its picture.
    if (m_FirstShown && State != GifPlayerState::Playing) return;
    if (!m_FirstShown) {
        BindTexture();
        std::lock_guard lk(m_Lock);
        ShowNextFrame();
        m_FirstShown = true;
        return;
    }
    // Counted only while a frame is ready, so a slow decode holds the current picture and skips
    // none.
    m_SecondsTillNext -= CountTime();
    if (m_SecondsTillNext <= 0) {
        std::lock_guard lk(m_Lock);
        ShowNextFrame();
    }
}

void AdGifPlayer::ShowNextFrame() {
    if (!m_Decoder) return;
    int total = m_Decoder->NumberOfFrames();
    // The total is 0 until the trailer has been read. With 3 frames, the number is 3 after the
    // last one and goes back to 0; without Loop the last picture stays, and Play begins a new
    // round.
    if (total > 0 && m_CurrentFrameNumber >= total) {
        m_CurrentFrameNumber = 0;
        if (!Loop) {
            Pause();
            return;
        }
    }
    GifFrame frame;
    bool fromCache = false;
    if (m_Caching) {
        std::lock_guard lk(m_CacheLock);
        if (static_cast<size_t>(m_CurrentFrameNumber) < m_Cache.size()) {
            // Copying the frame shares its bytes, so it stays valid if the cache is emptied later.
            frame = m_Cache[static_cast<size_t>(m_CurrentFrameNumber)];
            fromCache = true;
        }
    }
    if (!fromCache) {
        if (!m_Decoder->HasCurrentFrame()) return;
        frame = m_Decoder->GetCurrentFrame();
    }
    PutIntoTexture(!fromCache && m_Shrinks ? std::span<const uint8_t>(m_Shrunk) : std::span<const uint8_t>(frame.Image));
    // The frame on show keeps its own bytes: the decoder's buffer is about to be reused.
    m_CurrentFrame = fromCache ? frame : GifFrame{{}, frame.Delay, nullptr};
    // Must follow the upload: without a worker this decodes at once and overwrites the buffer
    // frame.Image may point to. Only the delay is used afterwards.
    if (!AllCached()) RequestNextFrame();
    // Set afresh and not added to the remainder, so being late does not carry over: 0.02 s late
    // with a 0.1 s delay still waits 0.1 s.
    m_SecondsTillNext = ShownDelay(frame.Delay, m_Decoder->GetFrameWidth(), m_Decoder->GetFrameHeight());
    ++m_CurrentFrameNumber;
}

}  // namespace hl::KavoSDK
