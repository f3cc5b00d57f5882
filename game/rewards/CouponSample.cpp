// CouponSample: the demonstration screens of the coupon and timed-event clients.
//
// Index: sampleManager, couponPopup (and its code form), CouponRewardPopup, OkPopUpManager,
// the log-only listeners, then the scene data and the tester's page.
#include "game/rewards/CouponSample.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Panel.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/rewards/CouponID.h"

namespace hl {

namespace {

constexpr const char* kOffline = "네트워크 환경이 원활하지 않습니다.";
constexpr const char* kGoldGot = "{0} 엽전을 획득했습니다.";
// Takes the description first and the code second: "Expired" and "X1" give "Expired" with "(X1)"
// on the line below.
constexpr const char* kFailFormat = "{0}\n({1})";

// A missing Device service counts as online, so only a device that reports no network stops a
// request here.
bool Online() {
    Device* device = Engine::Current().GetService<Device>();
    return !device || device->IsNetworkReachable();
}

std::string Int(int value) { return std::to_string(value); }

// The screens listen while they are on: on finds the client, off leaves it.
template <class T>
void ListenToCoupons(Ref<CouponManager>& coupons, T* self, bool on) {
    // The client is looked up only when switching on. Switching off uses the kept reference, so
    // the listener leaves the same object it joined, and does nothing when there was none. T must
    // have getReward and Onfailed with the events' signatures.
    if (on) coupons = CouponManager::Instance();
    if (!coupons) return;
    if (on) {
        coupons->OnReward.Subscribe(self, &T::getReward);
        coupons->OnFailed.Subscribe(self, &T::Onfailed);
    } else {
        coupons->OnReward.Unsubscribe(self, &T::getReward);
        coupons->OnFailed.Unsubscribe(self, &T::Onfailed);
    }
}

// The counterpart for timed events, with a single subscription: T needs only OnHasTimeEvent. The
// reference is kept between on and off for the same reason as above.
template <class T>
void ListenToEvents(Ref<TimeEventManager>& events, T* self, bool on) {
    if (on) events = TimeEventManager::Instance();
    if (!events) return;
    if (on) events->OnHasEvent.Subscribe(self, &T::OnHasTimeEvent);
    else events->OnHasEvent.Unsubscribe(self, &T::OnHasTimeEvent);
}

// Opens the sample scene from the tester's page.
class CouponSampleOpener : public ComponentT<CouponSampleOpener> {
public:
    CouponSampleOpener() { RegisterMethod("Open", &CouponSampleOpener::Open); }
    void Open() {
        if (IsTestMode()) Engine::Current().LoadScene(sampleManager::kSceneName);
    }
};

}  // namespace

// --- sampleManager

sampleManager::sampleManager() {
    // These names are what the buttons in BuildCouponSampleScene send to the root object; a
    // renamed method needs both places changed.
    RegisterMethod("openCouponPopup", &sampleManager::openCouponPopup);
    RegisterMethod("deleteCouponID", &sampleManager::deleteCouponID);
    RegisterMethod("checkEvent", &sampleManager::checkEvent);
}

void sampleManager::OnEnable() { ListenToEvents(m_Events, this, true); }

void sampleManager::OnDisable() { ListenToEvents(m_Events, this, false); }

// The content is set before the screen is switched on, so it never appears with the texts of the
// reward before. itemName must be the name of an object in the reward screen's pool.
void sampleManager::openRewardPopup(const std::string& title, const std::string& itemName, const std::string& message) {
    if (!rewardPopup) return;
    rewardPopup->setCouponRewardPopup(title, itemName, message);
    rewardPopup->gameObject()->SetActive(true);
}

void sampleManager::openOkPopUp(const std::string& message, std::function<void()> callback, const std::string& btnText) {
    if (!messagePopup) return;
    messagePopup->setOkPopUp(message, std::move(callback), btnText);
    messagePopup->gameObject()->SetActive(true);
}

// Switching the screen on also makes couponPopup subscribe to the coupon client, so it listens
// before a code can be sent from it.
void sampleManager::openCouponPopup() {
    if (couponInsert) couponInsert->gameObject()->SetActive(true);
}

void sampleManager::deleteCouponID() { CouponID::DeleteUserID(); }

void sampleManager::checkEvent() {
    if (TimeEventManager* events = TimeEventManager::Instance()) events->CheckEvent();
}

// Shows what an event brings; the paying is the game's listener's, so the flag stays as it is.
void sampleManager::OnHasTimeEvent(const DataServerEvent& event, bool&) {
    // The rewards share one message popup, and each call replaces its text: of several rewards
    // with index 0, the last one's message is left showing.
    for (const DataServerEvent::Reward& reward : event.compList) TimeEventReward(reward, event.evtName);
}

// Only index 0 is shown. An event named "Spring" with a count of 100 gives "Spring" and, on the
// next line, "100 엽전을 획득했습니다."
void sampleManager::TimeEventReward(const DataServerEvent::Reward& reward, const std::string& eventName) {
    if (reward.compIdx != 0) return;
    openOkPopUp(SaveText::Format("{0}\n{1} 엽전을 획득했습니다.", {eventName, Int(reward.compCnt)}));
}

// --- couponPopup

couponPopup::couponPopup() {
    RegisterMethod("okBtnClick", &couponPopup::okBtnClick);
    RegisterMethod("EndLayer", &couponPopup::EndLayer);
}

void couponPopup::OnEnable() { ListenToCoupons(m_Coupons, this, true); }

void couponPopup::OnDisable() { ListenToCoupons(m_Coupons, this, false); }

// The screen stays open after sending. It is closed by getReward or Onfailed when the redeem
// reports, so it must remain subscribed until then.
void couponPopup::okBtnClick() {
    if (!Online()) {
        if (sampleManager* sample = sampleManager::Instance()) sample->openOkPopUp(kOffline);
        return;
    }
    if (CouponManager* coupons = CouponManager::Instance()) coupons->CouponCheck(CodeCheck(input ? input->value() : ""));
}

// Brings a code of 12 characters into groups of four: "abcd1234efgh" and "ab-cd1234efgh" both
// become "abcd-1234-efgh". With any other length the text goes back as typed, dashes included, and
// the service judges it.
std::string couponPopup::CodeCheck(const std::string& code) {
    std::string plain;
    for (char c : code)
        if (c != '-') plain += c;
    // Split by code point, not by byte: a Korean syllable takes three bytes in UTF-8, so counting
    // bytes would miss the length of 12 and could cut a character in half. NextCodePoint moves i
    // on, which is what ends the loop.
    std::vector<std::string> characters;
    for (size_t i = 0; i < plain.size();) {
        const size_t begin = i;
        NextCodePoint(plain, i);
        characters.push_back(plain.substr(begin, i - begin));
    }
    if (characters.size() != 12) return code;
    std::string grouped;
    for (size_t i = 0; i < characters.size(); ++i) {
        // True at i = 4 and i = 8 only, which puts two dashes between the groups and none at
        // either end.
        if (i > 0 && i % 4 == 0) grouped += '-';
        grouped += characters[i];
    }
    return grouped;
}

// The reward and message popups are siblings of this screen under the sample's root, so closing
// this one leaves them visible. Closing also unsubscribes while OnReward is still being raised.
void couponPopup::getReward(const std::vector<CouponServerData::Reward>& rewards) {
    for (const CouponServerData::Reward& reward : rewards) getOneReward(reward);
    EndLayer();
}

// Index 1 opens the reward screen with fixed texts and does not use the count; index 0 shows the
// count as gold. Other indexes show nothing. "PreOrderReward" must match the object built in
// BuildRewardScreen.
void couponPopup::getOneReward(const CouponServerData::Reward& reward) {
    sampleManager* sample = sampleManager::Instance();
    if (!sample) return;
    if (reward.compIdx == 1)
        sample->openRewardPopup("사전예약 보상", "PreOrderReward", "축하합니다!\n보상이 지급되었습니다.");
    else if (reward.compIdx == 0)
        sample->openOkPopUp(SaveText::Format(kGoldGot, {Int(reward.compCnt)}));
}

void couponPopup::Onfailed(const std::string& code, const std::string& desc) {
    struct Known {
        const char* code;
        const char* message;
    };
    // "CUA" gets here only for a code without a kept use on the device, because CouponManager
    // takes it as success when there is one. "N" arrives only after the step has spent its
    // repeats.
    static constexpr Known kKnown[] = {
        {"CUBU", "쿠폰은 1인당 1매 사용 가능합니다"},
        {"CUA", "이미 등록된 쿠폰번호입니다."},
        {"CEA", "만료된 쿠폰입니다.\n다른 코드를 입력해주세요"},
        {"IC", "쿠폰번호가 잘못 입력되었습니다.\n확인 후 다시 입력해주세요!"},
        {"NEU", "등록된 유저가 아닙니다."},
        {"N", "서버가 원활하지 않습니다.\n잠시 후 다시 시도해 주세요."}};
    // The fallback for codes missing from the table, among them CouponManager's own:
    // "ConnectionError" shows its description with "(ConnectionError)" below it.
    std::string message = SaveText::Format(kFailFormat, {desc, code});
    for (const Known& k : kKnown)
        if (code == k.code) message = k.message;
    if (sampleManager* sample = sampleManager::Instance()) sample->openOkPopUp(message);
    EndLayer();
}

void couponPopup::EndLayer() { gameObject()->SetActive(false); }

// --- CouponRewardPopup

CouponRewardPopup::CouponRewardPopup() { RegisterMethod("EndLayer", &CouponRewardPopup::EndLayer); }

// The texts are set even when the pool or the layout is missing; only the picture and its caption
// are then left out.
void CouponRewardPopup::setCouponRewardPopup(const std::string& title, const std::string& itemName,
                                             const std::string& message) {
    if (titleText) titleText->SetText(title);
    if (messageText) messageText->SetText(message);
    if (!itemPool || !layoutObj) return;
    // Both names refer to objects listed in the pool's gObjs, where "Text" is the caption under
    // the picture.
    itemPool->UseObject(layoutObj.get(), itemName);
    itemPool->UseObject(layoutObj.get(), "Text");
}

void CouponRewardPopup::EndLayer() { gameObject()->SetActive(false); }

// --- OkPopUpManager

OkPopUpManager::OkPopUpManager() { RegisterMethod("OKClick", &OkPopUpManager::OKClick); }

// Empty arguments are treated differently: an empty callback or message leaves the earlier one in
// place, while an empty button text returns the button to "확인".
void OkPopUpManager::setOkPopUp(const std::string& message, std::function<void()> callback, const std::string& btnText) {
    if (callback) okDel = std::move(callback);
    if (!message.empty() && messageLabel) messageLabel->SetText(SaveText::Format("{0}", {message}));
    if (btnLabel) btnLabel->SetText(btnText.empty() ? "확인" : btnText);
}

void OkPopUpManager::OKClick() {
    // The callback is taken out and cleared before it runs, so it runs once per setting, and one
    // that it sets itself is not wiped afterwards. The explicit nullptr is needed because a
    // moved-from std::function has no defined content.
    std::function<void()> run = std::move(okDel);
    okDel = nullptr;
    if (run) run();
    EndLayer();
}

void OkPopUpManager::EndLayer() { gameObject()->SetActive(false); }

// --- The log-only listeners

void RewardSample::OnEnable() { ListenToCoupons(m_Coupons, this, true); }

void RewardSample::OnDisable() { ListenToCoupons(m_Coupons, this, false); }

// Stricter than CouponCheck, which would ask for a missing user id: here an empty id ends the
// attempt with a log line. The code is passed on without the grouping couponPopup applies.
void RewardSample::checkCoupon(const std::string& code) {
    if (!Online()) {
        Log::Info(kOffline);
        return;
    }
    if (CouponID::UserID().empty()) {
        Log::Info("통신이 실패 하였습니다. 잠시 후 다시 시도해 주세요.");
        return;
    }
    if (CouponManager* coupons = CouponManager::Instance()) coupons->CouponCheck(code);
}

void RewardSample::getReward(const std::vector<CouponServerData::Reward>& rewards) {
    for (const CouponServerData::Reward& reward : rewards) {
        // The amounts logged for index 1 are fixed sample values; only index 0 logs the count from
        // the answer.
        if (reward.compIdx == 1) {
            Log::Info("아이템 지급 : 100024");
            Log::Info("골드 지급 : 2000");
            Log::Info(SaveText::Format("축하합니다!\n보상이 지급되었습니다.\ngold : {0} item : {1}", {"2000", "100024"}));
        } else if (reward.compIdx == 0) {
            Log::Info("골드 지급 : " + Int(reward.compCnt));
            Log::Info(SaveText::Format(kGoldGot, {Int(reward.compCnt)}));
        }
    }
    closePopup();
}

void RewardSample::Onfailed(const std::string& code, const std::string& desc) {
    Log::Info(SaveText::Format(kFailFormat, {desc, code}));
    closePopup();
}

void RewardSample::closePopup() { Log::Info("close"); }

void TimeEventRewardSample::OnEnable() { ListenToEvents(m_Events, this, true); }

void TimeEventRewardSample::OnDisable() { ListenToEvents(m_Events, this, false); }

// Only logs, and leaves the event's flag untouched, so listening here does not mark the event as
// handled.
void TimeEventRewardSample::OnHasTimeEvent(const DataServerEvent& event, bool&) {
    for (const DataServerEvent::Reward& reward : event.compList) {
        if (reward.compIdx == 0) {
            Log::Info("골드 지급 : " + Int(reward.compCnt));
            continue;
        }
        const std::string itemID = getItemID(reward.compIdx);
        Log::Error("TimeEventReward itemID error. itemID : " + itemID + " rewardIdx : " + Int(reward.compIdx));
    }
}

std::string TimeEventRewardSample::getItemID(int) { return {}; }

void TimeEventRewardSample::Onfailed() {
    Log::Info("TimeEvent error.");
    closePopup();
}

void TimeEventRewardSample::closePopup() { Log::Info("close"); }

// --- Scene data

namespace {

using namespace art;

GameObject* Screen(GameObject* root, const char* name, int depth, Vec2 size) {
    // Created hidden, so components added to it afterwards do not start listening until the screen
    // is opened. The depths passed in decide the stacking: code entry 200, reward 300, message
    // 400, which keeps a message readable over the entry screen still open beneath it.
    GameObject* o = Node(root, name, {}, false);
    o->AddComponent<Panel>()->depth = depth;
    Dim(o, 0.45f);
    Box(Node(o, "Bg"), "card", size, kWhite);
    return o;
}

couponPopup* BuildCodeEntry(GameObject* root) {
    GameObject* o = Screen(root, "CouponInsert", 200, {600, 460});
    auto* entry = o->AddComponent<couponPopup>();
    Text(Node(o, "Title", {0, 170}), "쿠폰 번호를 입력해 주세요", 32, kInk);
    Ref<Label> hint;
    entry->input = NameField(o, "CodeInput", {0, 60}, {480, 84}, 30, hint);
    // Leaves room for 12 characters with their two dashes, 14 in all, and for longer codes, which
    // CodeCheck passes on unchanged.
    entry->input->characterLimit = 32;
    Btn(o, "OkBtn", {-130, -100}, {240, 84}, kPink, o, "okBtnClick", "확인", 30);
    Btn(o, "CloseBtn", {130, -100}, {240, 84}, kGrey, o, "EndLayer", "닫기", 30);
    return entry;
}

CouponRewardPopup* BuildRewardScreen(GameObject* root) {
    GameObject* o = Screen(root, "RewardPopup", 300, {600, 620});
    auto* reward = o->AddComponent<CouponRewardPopup>();
    reward->titleText = Text(Node(o, "Title", {0, 250}), "", 34, 0xc2185b);
    reward->layoutObj = Node(o, "Layout", {0, 60});
    reward->messageText = Text(Node(o, "Message", {0, -130}), "", 28, kInk);
    reward->messageText->SetMaxWidth(520);
    // The pool's pictures wait hidden until a reward names them.
    GameObject* poolRoot = Node(o, "ItemPool", {}, false);
    auto* pool = poolRoot->AddComponent<GObjectPool>();
    GameObject* item = Node(poolRoot, "PreOrderReward", {0, 30});
    Box(item, "circle", {170, 170}, 0xffb300);
    Text(Node(item, "Mark"), "★", 72, kWhite);
    GameObject* caption = Node(poolRoot, "Text", {0, -85});
    Text(caption, "x 1", 30, kInk);
    // An object must be listed here as well as placed under the pool's node; a new reward picture
    // needs both, and a name that matches the itemName passed to openRewardPopup.
    pool->gObjs = {item, caption};
    reward->itemPool = pool;
    Btn(o, "OkBtn", {0, -240}, {240, 84}, kPink, o, "EndLayer", "확인", 30);
    return reward;
}

OkPopUpManager* BuildMessageScreen(GameObject* root) {
    GameObject* o = Screen(root, "MessagePopup", 400, {600, 400});
    auto* message = o->AddComponent<OkPopUpManager>();
    message->messageLabel = Text(Node(o, "Message", {0, 60}), "", 30, kInk);
    message->messageLabel->SetMaxWidth(520);
    // The label is kept because setOkPopUp changes the button's text for each message.
    message->btnLabel = Btn(o, "OkBtn", {0, -120}, {240, 84}, kPink, o, "OKClick", "확인", 30);
    return message;
}

}  // namespace

// The art is registered before the first Box names a picture. The two log-only listeners sit on
// the root itself, so they hear answers even while the popups are hidden, and a coupon answer can
// be both logged and shown. The screens are linked to sampleManager last; its open methods do
// nothing while a link is empty.
void BuildCouponSampleScene(Scene& scene) {
    RegisterArt();
    GameObject* root = scene.CreateRoot("CouponSampleUi");
    root->AddComponent<Panel>()->depth = 100;
    Box(Node(root, "Backdrop"), "white", {720, 1280}, 0xeef0fb);
    auto* sample = root->AddComponent<sampleManager>();
    root->AddComponent<RewardSample>();
    root->AddComponent<TimeEventRewardSample>();
    Text(Node(root, "Title", {0, 480}), "쿠폰 / 이벤트 샘플", 40, kInk);
    Btn(root, "OpenCoupon", {0, 300}, {420, 90}, kPink, root, "openCouponPopup", "쿠폰 입력", 30);
    Btn(root, "CheckEvent", {0, 180}, {420, 90}, kPink, root, "checkEvent", "이벤트 확인", 30);
    Btn(root, "DeleteID", {0, 60}, {420, 90}, kGrey, root, "deleteCouponID", "유저 ID 삭제", 30);
    sample->couponInsert = BuildCodeEntry(root);
    sample->rewardPopup = BuildRewardScreen(root);
    sample->messagePopup = BuildMessageScreen(root);
}

GameObject* BuildCouponSamplePage(GameObject* parent) {
    GameObject* page = parent->CreateChild("CouponSamplePage");
    RegisterArt();
    Box(Node(page, "Backdrop"), "white", {720, 1280}, 0xeef0fb);
    // The opener must sit on the page itself, since the button sends "Open" to that object.
    page->AddComponent<CouponSampleOpener>();
    Btn(page, "OpenSample", {0, 0}, {420, 90}, kPink, page, "Open", "open the coupon sample", 28);
    return page;
}

}  // namespace hl
