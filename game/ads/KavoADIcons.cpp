// KavoADLib: the icon strip, its pages of icons and the exit popup.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "game/ads/AdScrollReport.h"
#include "game/ads/KavoADLib.h"

namespace hl {

namespace {

// Icon cells: one row in the strip and the landscape list, three a row in the portrait list.
constexpr float kIconCell = 132;
// Row pitch of the portrait grid; the column pitch is kIconCell + 40, which is 172.
constexpr float kIconRow = 170;
constexpr int kPortraitColumns = 3;
constexpr float kGridTop = 112;  // the first row's centre, below the list's top edge

// The first icon of a row sits at the left edge of the list's clip range.
float RowStart(const GameObject* container) {
    // The clip is read from the container's parent, not the container itself. With no clipping
    // panel there, a width of 680 is assumed, so the first icon's centre is at -340 + 66 = -274.
    const Panel* clip = container->parent() ? container->parent()->GetComponent<Panel>() : nullptr;
    const float width = clip && clip->clipping ? clip->clipSize.x : 680;
    return -width / 2 + kIconCell / 2;
}

// Positions follow from the list index alone, so a later page continues where the last one ended.
// In the grid, index 4 is column 1, row 1, at x 0 and y 112 - 170 = -58; in a strip it stands 4 *
// 132 to the right of the first icon.
void PlaceIcon(GameObject* icon, size_t index, bool grid) {
    if (grid) {
        const auto column = static_cast<float>(index % kPortraitColumns);
        const auto row = static_cast<float>(index / kPortraitColumns);
        icon->localPosition = {(column - 1) * (kIconCell + 40), kGridTop - row * kIconRow};
    } else {
        icon->localPosition = {RowStart(icon->parent()) + static_cast<float>(index) * kIconCell, 0};
    }
    icon->localScale = {1, 1};
}

}  // namespace

Vec2 AdScrollReport::Position() const {
    auto* view = gameObject()->GetComponent<ScrollView>();
    if (!view) return {0, 1};
    // A view dragged to its end stands there up to rounding.
    constexpr float kEnd = 0.001f;
    float p = view->scrollPosition();
    // The paging compares with exactly 1 and 0, so a view resting at 0.9995 must be snapped or its
    // next page would not load.
    p = p >= 1 - kEnd ? 1 : p <= kEnd ? 0 : p;
    // The vertical axis is turned over: a list scrolled to its bottom has p = 1 and reports y = 0.
    return view->movement == ScrollView::Movement::Horizontal ? Vec2{p, 1} : Vec2{0, 1 - p};
}

void AdScrollReport::LateUpdate() {
    auto* view = gameObject()->GetComponent<ScrollView>();
    // m_Last starts at 0, so a view that has not left its start reports nothing.
    if (!view || view->scrollPosition() == m_Last) return;
    m_Last = view->scrollPosition();
    if (KavoADLib* lib = KavoADLib::Instance()) lib->UpdateIconADList(Position());
}

void KavoADLib::ShowCachedPicture(Texture* picture, const std::string& url) {
    const std::string name = KavoADImageCache::FileNameOf(url);
    StartStep(KavoADImageCache::ShowTexture(picture, name));
    // Not fetched yet: the placeholder until the download ends.
    if (!KavoADImageCache::IsCached(name) && KavoADImageCache::IsFullAddress(url) && !name.empty())
        StartStep(FetchPicture(picture, url, name));
}

// The address and name are taken by value because the step goes on after its caller has returned.
Step KavoADLib::FetchPicture(Ref<Texture> picture, std::string url, std::string name) {
    co_await KavoADImageCache::Download(url, name);
    // The widget may be destroyed during the download, hence the second look at the reference.
    if (picture && KavoADImageCache::IsCached(name)) co_await KavoADImageCache::ShowTexture(picture, name);
}

void KavoADLib::ShowADMainIcon() {
    if (!AdsAllowed() || !mMainIcon) return;
    if (GameObject* content = mMainIconParent.get()) {
        content->localPosition = {0, 0};
        // Only an empty strip is filled; showing it again keeps the icons it has. The kind is set
        // before the step starts, because the step reads it.
        if (content->childCount() == 0) {
            iconItemsType = ADType::main;
            StartStep(UpdateIconADList(&mMainAdInfoArr, content));
        }
    }
    mMainIcon->SetActive(true);
    if (!mMainIconImage.empty() && mMainIconImage[0]) mMainIconImage[0]->gameObject()->localPosition.y = 0;
}

void KavoADLib::HideADMainIcon() {
    if (mMainIcon) mMainIcon->SetActive(false);
}

// Adds one page, counting the container's children as the ads already shown, so nothing else may
// be parented there. With addListCnt 10 and 25 ads, successive calls add 0-9, 10-19 and 20-24,
// then return at once. The list is read again after each frame, so it must outlive the step.
Step KavoADLib::UpdateIconADList(const std::vector<ADInfo>* list, GameObject* container) {
    Ref<GameObject> into = container;
    const size_t start = container ? container->childCount() : 0;
    if (!list || !container || !mIconADPrefab || start >= list->size()) co_return;
    if (mDebugLog) Log::Info("UpdateIconADList");
    isLodingList = true;
    // Kept in a local because iconItemsType can change while the step waits between icons.
    const ADType kind = iconItemsType;
    const bool grid = container == mEndPortParent.get();
    const auto page = static_cast<size_t>(std::max(1, addListCnt));
    // At least 1, since the loop takes a remainder by it.
    std::string ids;
    for (size_t i = start; i < list->size() && (i == start || i % page != 0); ++i) {
        const ADInfo ad = (*list)[i];
        GameObject* icon = Instantiate(*mIconADPrefab, into.get());
        icon->name = ad.appId;
        icon->SetActive(true);
        // The prefab's child order matters: child 0 is the picture, with the badge as its own
        // first child, and child 1 is the name.
        if (GameObject* pictureObj = icon->GetChild(0)) {
            if (auto* picture = pictureObj->GetComponent<Texture>()) ShowCachedPicture(picture, ad.appImageUrl);
            if (GameObject* badge = pictureObj->GetChild(0)) badge->SetActive(ad.appReservation);
        }
        if (GameObject* nameObj = icon->GetChild(1))
            if (auto* label = nameObj->GetComponent<Label>()) label->SetText(EscapeMarkup(ad.appName));
        AddListener(icon, ad, kind);
        PlaceIcon(icon, i, grid);
        // Cache ahead: the picture of the next ad of the list.
        const bool main = kind == ADType::main;
        int& counter = mCachingImgNos[main ? 1 : 3];
        const std::vector<ADInfo>& ahead = main ? mMainAdInfoArr : mEndAdInfoArr;
        // The counter stops at the last index: with 5 ads it goes no higher than 4.
        if (counter < static_cast<int>(ahead.size()) - 1) CachingImg(ahead, ++counter, false);
        ids += ad.appId + ",";
        co_await NextFrame{};
        // Leaving the loop rather than the step still clears the loading flag and reports the
        // icons already added.
        if (!into) break;
    }
    isLodingList = false;
    if (!ids.empty()) SetADStatistics(ids, std::string(EnumName(kind)), "View");
}

void KavoADLib::UpdateIconADList(Vec2 position) {
    // A page takes several frames to build; a scroll report in that time would start a second one
    // from a half-filled container.
    if (isLodingList) return;
    if (iconItemsType == ADType::end) {
        if (mOrientation == Orientation::Landscape ? position.x >= 1 : position.y <= 0)
            StartStep(UpdateIconADList(&mEndAdInfoArr, CurrentEndParent()));
    } else if (iconItemsType == ADType::main && position.x >= 1) {
        StartStep(UpdateIconADList(&mMainAdInfoArr, mMainIconParent.get()));
    }
}

void KavoADLib::EndAdBtnView(GameObject* endPopup, bool otherApps) {
    GameObject* box = endPopup ? endPopup->Find("Box") : nullptr;
    if (!box) return;
    if (GameObject* exitButtons = box->Find("ExitButtons")) exitButtons->SetActive(!otherApps);
    if (GameObject* close = box->Find("CloseButton")) close->SetActive(otherApps);
}

bool KavoADLib::IsADEndActive() const {
    GameObject* end = CurrentEnd();
    return end && end->activeSelf();
}

void KavoADLib::ShowADEnd() {
    EndAdBtnView(CurrentEnd(), false);
    StartStep(EndStep());
}

void KavoADLib::ShowADOtherApps() {
    EndAdBtnView(CurrentEnd(), true);
    StartStep(EndStep());
}

// Works as a toggle: a call while the popup is open closes it. When GetAdFree is true, it calls
// Quit without showing the popup.
Step KavoADLib::EndStep() {
    if (GetAdFree()) {
        Quit();
        co_return;
    }
    GameObject* end = CurrentEnd();
    if (!isInitSuccess || !end) co_return;
    if (end->activeSelf()) {
        CloseADEnd();
        co_return;
    }
    if (Texture* big = mEndGraphicImage[static_cast<size_t>(mOrientation)].get()) {
        big->SetPicture(nullptr);
        // An empty end list still offers quitting, without the big picture.
        big->gameObject()->SetActive(!mEndAdInfoArr.empty());
        if (!mEndAdInfoArr.empty()) {
            const ADInfo& first = mEndAdInfoArr.front();
            ShowCachedPicture(big, first.appGraphicImageUrl);
            AddListener(big->gameObject(), first, ADType::end);
        }
    }
    // Must be set before the list step, which takes its kind from here; scroll reports then page
    // the end list too.
    iconItemsType = ADType::end;
    GameObject* container = CurrentEndParent();
    // The first page is awaited, so the popup appears with its icons in place; later openings
    // reuse them.
    if (container && container->childCount() == 0) co_await UpdateIconADList(&mEndAdInfoArr, container);
    SetGameUIInput(false);
    end->SetActive(true);
}

void KavoADLib::CloseADEnd() {
    // Undoes the input block set by EndStep, so code that hides the popup another way must also
    // restore input.
    SetGameUIInput(true);
    if (GameObject* end = CurrentEnd()) end->SetActive(false);
}

}  // namespace hl
