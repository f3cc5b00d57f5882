// PromoPopups: the title's cross-promotion popups: the maker's previous game (PrevADPop), the
// soundtrack album (OSTAlbumAdPopup), the book (BookAdPop) and the character goods in pages
// (CharacterGoodsPop). The title lists them as start popups (templates registered at
// MainSceneManager::kStartPopupPaths, in that order); its buttons may open them without the start test.
//
// Rules:
// - While one is open the house-ad icon strip is hidden; closing shows it again.
// - The three with the day check box store their flag ("True"/"False") at each tick; a tick also
//   stores today (server clock, whole days) under the deadline key. The goods popup shares the
//   book's deadline key "bookHideDay".
// - Don't-show test: book and goods never show while the house-ad library did not start; a
//   ticked flag hides the popup until the day after its deadline, then clears itself. A flag
//   ticked before the server time was known has no deadline: it hides the popup while the
//   clock is unknown and counts as past at the first test once it is known, so no popup is
//   hidden for good.
// - Links are settings; the previous game's link stores its rewardKey "true" and uploads the save
//   the first time only (no gold).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "game/framework/screens/RPopupController.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

// The settings holding the links.
inline constexpr const char* kBookUrlSetting = "social.bookUrl";
inline constexpr const char* kPrevGameUrlSetting = "social.prevGameUrl";
inline constexpr const char* kGoodsUrlSettingPrefix = "social.goodsUrl";  // + page number from 1

// The flag and deadline of one popup's day check box.
struct DontShowTodayKeys {
    SaveKey<bool> flag;
    const char* deadlineKey;

    bool IsTicked() const;
    // Stores the flag; a tick also stores today as the deadline (nothing before the server time).
    void Store(bool ticked) const;
    // The flag and deadline part of the don't-show test (clears a past flag).
    bool IsDontShow() const;
};

// What the four share: the icon strip hidden while open, shown again on close.
class PromoPopup : public ComponentT<PromoPopup, RPopupController> {
public:
    PromoPopup() { RegisterMethod("OnClosePopup", &PromoPopup::OnClosePopup); }
    void OnClosePopup() override;

protected:
    static void IconStrip(bool visible);
    // Opens a link in the device's browser; false when none could open.
    static bool OpenLink(const std::string& url);
};

// The base of the three popups with the day check box, bound to checkBox while open.
class DayCheckPopup : public ComponentT<DayCheckPopup, PromoPopup> {
public:
    Ref<Toggle> checkBox;

    void OnOpenPopup() override;
    bool CheckMenuallyConditionCheck() override;
    void OnDontShowTodayCheck(bool ticked) { Keys().Store(ticked); }
    virtual bool IsDontShowPop() const { return Keys().IsDontShow(); }

protected:
    virtual DontShowTodayKeys Keys() const { return {SaveKey<bool>{}, ""}; }
    virtual bool HidesIconStripAtOnce() const { return true; }
};

class OSTAlbumAdPopup : public ComponentT<OSTAlbumAdPopup, DayCheckPopup> {
public:
    static constexpr const char* OST_SHOW_DAY = "ostAlbumHideDay";
    static constexpr const char* IS_SHOW_OST = "isShowOstAlbum";
    static inline const SaveKey<bool> kIsShowOst{IS_SHOW_OST, false};

    Ref<GameObject> enImage;
    Ref<GameObject> twImage;

protected:
    void OnEnable() override;
    DontShowTodayKeys Keys() const override { return {kIsShowOst, OST_SHOW_DAY}; }
};

// A line of the soundtrack popup whose width follows the text language.
class OSTAlbumLineSprite : public ComponentT<OSTAlbumLineSprite> {
protected:
    void OnEnable() override;
};

class BookAdPop : public ComponentT<BookAdPop, DayCheckPopup> {
public:
    static constexpr const char* BOOK_SHOW_DAY = "bookHideDay";
    static constexpr const char* IS_SHOW_BOOK = "isShowBook";
    static inline const SaveKey<bool> kIsShowBook{IS_SHOW_BOOK, false};

    std::string linkURL;  // unused: the link is a setting

    BookAdPop();
    void CheckShowAD(bool ticked) { OnDontShowTodayCheck(ticked); }
    bool IsDontShowPop() const override;
    void GoNetwork();

protected:
    DontShowTodayKeys Keys() const override { return {kIsShowBook, BOOK_SHOW_DAY}; }
};

class CharacterGoodsPop : public ComponentT<CharacterGoodsPop, DayCheckPopup> {
public:
    static constexpr const char* GOODS_SHOW_DAY = "bookHideDay";
    static constexpr const char* IS_SHOW_GOODS = "isShowGoods";
    static inline const SaveKey<bool> kIsShowGoods{IS_SHOW_GOODS, false};
    static constexpr const char* ACTIVE_INDEX_SPRITE = "popup_event3_page1";
    static constexpr const char* DEACTIVE_INDEX_SPRITE = "popup_event3_page2";

    std::vector<std::string> goodsSpriteArr;  // one picture a page
    std::vector<Ref<Sprite>> indexSpriteArr;  // one dot a page
    Ref<Sprite> curADSprite;
    std::vector<std::string> adURLArr;
    std::vector<std::string> adTitleKeyArr;
    Ref<Label> adTitleLabel;
    int m_CurAdIndex = 0;

    CharacterGoodsPop();
    void OnOpenPopup() override;
    bool IsDontShowPop() const override;
    void OnNextAD();
    void OnPrevAD();
    void OnGoADPage();

protected:
    DontShowTodayKeys Keys() const override { return {kIsShowGoods, GOODS_SHOW_DAY}; }
    bool HidesIconStripAtOnce() const override { return false; }

private:
    void ShowPage(int index);
    Step HideIconStripSoon();
};

class PrevADPop : public ComponentT<PrevADPop, PromoPopup> {
public:
    std::string rewardKey;
    std::string rewardValue;  // unused
    Ref<Sprite> m_KR_MainSprite;
    Ref<Sprite> m_Global_MainSprite;

    PrevADPop();
    void OnOpenPopup() override;
    void GoNetwork();
    void Localize();

protected:
    void OnEnable() override { Localize(); }
};

}  // namespace hl
