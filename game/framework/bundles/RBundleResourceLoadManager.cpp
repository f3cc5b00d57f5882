// RBundleResourceLoadManager: sprites and textures out of the loaded bundles, and the pictures
// a screen reads ahead.
#include "game/framework/bundles/RBundleResourceLoadManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/image/RowReducer.h"
#include "engine/ui/AtlasRegistry.h"
#include "game/framework/bundles/BundleManager.h"

namespace hl {

namespace {
size_t s_DecodedWhenAsked = 0;

std::string SpriteOf(const std::string& name) { return name + ".png"; }
}  // namespace

struct RBundleResourceLoadManager::ReadAheadWork {
    struct Decode {
        BundlePictureName picture;
        WorkerTask<std::optional<Image>> image;
        size_t bytes = 0;  // of pixels it holds, from its header
        WorkOrder order = WorkOrder::Next;
    };
    std::vector<Decode> decodes;
    size_t bytes = 0;  // of the decodes on their way
    // Its own lane only where no atlas registry is installed; else the registry's, shared with
    // the engine's file pictures, so the pictures read ahead decode two at a time in all.
    std::shared_ptr<WorkerLane> lane = std::make_shared<WorkerLane>(2);

    auto Find(const BundlePictureName& picture) {
        return std::find_if(decodes.begin(), decodes.end(), [&](const Decode& d) { return d.picture == picture; });
    }
    // Its decode taken off the list (done, finished or cancelled): its room given back.
    Decode Take(std::vector<Decode>::iterator it) {
        Decode decode = std::move(*it);
        decodes.erase(it);
        bytes -= decode.bytes;
        return decode;
    }
    // Room for `need` more within the budget: decodes of a later order still on their way give
    // theirs, the last named first (the pictures furthest from a tap), so what the next tap
    // shows is read ahead before what a screen may show some taps on.
    bool MakeRoom(size_t need, WorkOrder order) {
        while (bytes + need > kReadAheadBytes) {
            auto later = std::find_if(decodes.rbegin(), decodes.rend(),
                                      [&](const Decode& d) { return d.order > order && !d.image.IsDone(); });
            if (later == decodes.rend()) return false;
            Take(std::next(later).base()).image.Cancel();
        }
        return true;
    }
};

RBundleResourceLoadManager::RBundleResourceLoadManager() : m_Ahead(std::make_shared<ReadAheadWork>()) {}

size_t RBundleResourceLoadManager::readingAhead() const { return m_Ahead->decodes.size(); }

size_t RBundleResourceLoadManager::decodedWhenAsked() { return s_DecodedWhenAsked; }

std::string RBundleResourceLoadManager::AtlasName(BundleName _bundleType) {
    return std::string(EnumName(_bundleType));
}

PicturePtr RBundleResourceLoadManager::Register(const BundlePictureName& picture, std::optional<Image> image) {
    const std::string atlas = AtlasName(picture.bundle);
    if (!image) {
        Log::Info("Bundle Resource is Null! : " + atlas + " / " + picture.name);
        return nullptr;
    }
    PicturePtr made = Picture::Make(std::move(*image));
    if (AtlasRegistry* atlases = AtlasRegistry::Current()) atlases->Add(atlas, SpriteOf(picture.name), made);
    return made;
}

bool RBundleResourceLoadManager::Land(const BundlePictureName& picture, WorkerTask<std::optional<Image>>& decode) {
    std::optional<Image>* image = decode.result();
    if (!image) {
        Log::Warning("A picture read ahead was not decoded: " + picture.name + " (" + decode.error() + ")");
        return false;
    }
    Register(picture, std::move(*image));
    return true;
}

PicturePtr RBundleResourceLoadManager::FindPicture(const std::string& _assetName, BundleName _bundleType) {
    auto bundle = BundleManager::BundleLogic::getAssetBundle(_bundleType);
    if (!bundle) {
        Log::Info("// bundleManager is Null!!");
        return nullptr;
    }
    const std::string atlas = AtlasName(_bundleType);
    const std::string sprite = SpriteOf(_assetName);
    AtlasRegistry* atlases = AtlasRegistry::Current();
    if (atlases)
        if (auto found = atlases->Find(atlas, sprite)) return found;
    const BundlePictureName picture{_bundleType, _assetName};
    // On its way already: finished now rather than decoded twice.
    if (auto it = m_Ahead->Find(picture); it != m_Ahead->decodes.end()) {
        WorkerTask<std::optional<Image>> decode = m_Ahead->Take(it).image;
        Workers::Finish(decode);
        if (Land(picture, decode)) return atlases ? atlases->Find(atlas, sprite) : nullptr;
    }
    ++s_DecodedWhenAsked;
    return Register(picture, bundle->Picture(sprite));
}

void RBundleResourceLoadManager::ReadAhead(const std::vector<BundlePictureName>& pictures, WorkOrder order) {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    Workers& workers = InstallWorkers(Engine::Current());
    const std::shared_ptr<WorkerLane>& lane = atlases ? atlases->readAheadLane() : m_Ahead->lane;
    for (const BundlePictureName& picture : pictures) {
        const std::string sprite = SpriteOf(picture.name);
        if (atlases && atlases->Find(AtlasName(picture.bundle), sprite)) continue;
        if (m_Ahead->Find(picture) != m_Ahead->decodes.end()) continue;
        auto bundle = BundleManager::BundleLogic::getAssetBundle(picture.bundle);
        // The entry is read here, since a bundle is the main thread's; only the decode moves,
        // and a decode keeps nothing between calls, so decodes run side by side.
        std::optional<std::vector<uint8_t>> bytes = bundle ? bundle->Read(sprite) : std::nullopt;
        if (!bytes) continue;
        // Counted from its header before it decodes: one that is no picture, or larger than the
        // whole budget, is left to its lookup; once one finds no room, so are those after it,
        // named as further off, whose entries are then not read for nothing.
        const std::optional<PngHeader> header = ReadPngHeader(*bytes);
        const std::optional<size_t> held = header ? PngDecodeBytes(*header, kMaxKeptSide, kMaxKeptSide) : std::nullopt;
        if (!held || *held > kReadAheadBytes) continue;
        if (!m_Ahead->MakeRoom(*held, order)) break;
        m_Ahead->decodes.push_back(
            {picture, workers.Run([bytes = std::move(*bytes)](const JobStop&) { return Bundle::DecodePicture(bytes); },
                                  order, lane),
             *held, order});
        m_Ahead->bytes += *held;
    }
}

size_t RBundleResourceLoadManager::readingAheadBytes() const { return m_Ahead->bytes; }

void RBundleResourceLoadManager::Update() {
    auto& decodes = m_Ahead->decodes;
    for (size_t i = 0; i < decodes.size();) {
        if (!decodes[i].image.IsDone()) {
            ++i;
            continue;
        }
        ReadAheadWork::Decode decode = m_Ahead->Take(decodes.begin() + static_cast<std::ptrdiff_t>(i));
        Land(decode.picture, decode.image);
    }
}

bool RBundleResourceLoadManager::SetSpriteAsset(Sprite* _targetObj, const std::string& _bundlename,
                                                BundleName _bundleType, bool _isUseMakePixelPerfect) {
    if (!_targetObj) {
        Log::Info("// CurTarget is Null");
        return false;
    }
    if (!FindPicture(_bundlename, _bundleType)) return false;
    _targetObj->SetAtlas(AtlasName(_bundleType));
    _targetObj->SetSpriteName(_bundlename + ".png");
    if (_isUseMakePixelPerfect) _targetObj->MakePixelPerfect();
    return true;
}

PicturePtr RBundleResourceLoadManager::GetTextureAsset(const std::string& _bundleName, BundleName _bundleType) {
    return FindPicture(_bundleName, _bundleType);
}

}  // namespace hl
