// RBundleResourceLoadManager: sprites and textures out of the loaded bundles, and the pictures
// a screen reads ahead.
#include "game/framework/bundles/RBundleResourceLoadManager.h"

#include <algorithm>
#include <chrono>
#include <semaphore>

#include "engine/core/Log.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/UISystem.h"
#include "game/framework/bundles/BundleManager.h"

namespace hl {

namespace {
RBundleResourceLoadManager::PictureNotes* s_Notes = nullptr;
size_t s_DecodedWhenAsked = 0;
// A page's pictures decode two at a time, so a bundle of huge pictures costs two decodes' memory.
std::counting_semaphore<> s_Decoders{2};

std::optional<Image> DecodeInTurn(const std::vector<uint8_t>& bytes) {
    s_Decoders.acquire();
    struct Release {
        ~Release() { s_Decoders.release(); }
    } release;
    return Bundle::DecodePicture(bytes);
}

std::string SpriteOf(const std::string& name) { return name + ".png"; }
}  // namespace

RBundleResourceLoadManager::PictureNotes::PictureNotes() : m_Outer(s_Notes) { s_Notes = this; }
RBundleResourceLoadManager::PictureNotes::~PictureNotes() { s_Notes = m_Outer; }

void RBundleResourceLoadManager::PictureNotes::Note(BundlePictureName picture) {
    if (std::find(m_Pictures.begin(), m_Pictures.end(), picture) == m_Pictures.end()) m_Pictures.push_back(std::move(picture));
}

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

void RBundleResourceLoadManager::Land(Decode& decode) {
    PicturePtr picture = Register(decode.picture, decode.image.get());
    // Its texture is made now too, in a frame that shows nothing new.
    if (UISystem* ui = UISystem::Current(); ui && picture) ui->backend().Upload(picture);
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
    // On its way already: its decode is waited for rather than made twice.
    auto& ahead = *m_Ahead;
    if (auto it = std::find_if(ahead.begin(), ahead.end(), [&](const Decode& d) { return d.picture == picture; });
        it != ahead.end()) {
        Decode decode = std::move(*it);
        ahead.erase(it);
        Land(decode);
        return atlases ? atlases->Find(atlas, sprite) : nullptr;
    }
    if (s_Notes) {
        s_Notes->Note(picture);
        return nullptr;
    }
    ++s_DecodedWhenAsked;
    return Register(picture, bundle->Picture(sprite));
}

void RBundleResourceLoadManager::ReadAhead(const std::vector<BundlePictureName>& pictures) {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    auto& ahead = *m_Ahead;
    for (const BundlePictureName& picture : pictures) {
        const std::string sprite = SpriteOf(picture.name);
        if (atlases && atlases->Find(AtlasName(picture.bundle), sprite)) continue;
        if (std::any_of(ahead.begin(), ahead.end(), [&](const Decode& d) { return d.picture == picture; })) continue;
        auto bundle = BundleManager::BundleLogic::getAssetBundle(picture.bundle);
        // The entry is read here, since a bundle is the main thread's; only the decode moves,
        // and a decode keeps nothing between calls, so decodes run side by side.
        std::optional<std::vector<uint8_t>> bytes = bundle ? bundle->Read(sprite) : std::nullopt;
        if (!bytes) continue;
        ahead.push_back({picture, std::async(std::launch::async, [bytes = std::move(*bytes)] { return DecodeInTurn(bytes); })});
    }
}

void RBundleResourceLoadManager::Update() {
    auto& ahead = *m_Ahead;
    for (auto it = ahead.begin(); it != ahead.end();) {
        if (it->image.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decode decode = std::move(*it);
        it = ahead.erase(it);
        Land(decode);
    }
}

bool RBundleResourceLoadManager::SetSpriteAsset(Sprite* _targetObj, const std::string& _bundlename,
                                                BundleName _bundleType, bool _isUseMakePixelPerfect) {
    if (!_targetObj) {
        Log::Info("// CurTarget is Null");
        return false;
    }
    if (!FindPicture(_bundlename, _bundleType) && !s_Notes) return false;
    _targetObj->SetAtlas(AtlasName(_bundleType));
    _targetObj->SetSpriteName(_bundlename + ".png");
    if (_isUseMakePixelPerfect && !s_Notes) _targetObj->MakePixelPerfect();
    return true;
}

PicturePtr RBundleResourceLoadManager::GetTextureAsset(const std::string& _bundleName, BundleName _bundleType) {
    return FindPicture(_bundleName, _bundleType);
}

}  // namespace hl
