// LoginScreens: the login popups' objects and field values.
#include "game/playerdata/LoginScreens.h"

#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/screens/LocalizedCaption.h"
#include "game/playerdata/LoginManager.h"
#include "game/playerdata/LoginPopups.h"

namespace hl {

using namespace art;

namespace {

// Creates the LoginManager on the given object, builds four popups beneath that object and hands
// them to the manager as an array. The manager has to exist first, because the popups' buttons
// name its object as the target of their methods. The two save questions share one layout helper
// and differ in the component that picks their message; the login and guest popups add their own
// titles and buttons to the same shell.
void BuildLoginPopups(GameObject* parent, LoginManager* login) {
    GameObject* lo = login->gameObject();
    auto shell = [&](const char* name) {
        GameObject* o = Node(parent, name, {}, false);
        o->AddComponent<Panel>()->depth = 900;
        Dim(o, 0.5f);
        Box(Node(o, "Bg"), "box", {600, 480}, kWhite);
        return o;
    };
    auto choice = [&](const char* name, auto* pop) {
        // Both fields are set while the popup is still switched off, because its OnEnable uses
        // them: without the label it shows nothing, and without the manager it falls back to the
        // unknown-time text.
        pop->loginManager = login;
        pop->saveDataInfoLabel = Text(Node(pop->gameObject(), "Info", {0, 90}), "", 26, kInk);
        pop->saveDataInfoLabel->SetMaxWidth(520);
        Caption(Btn(pop->gameObject(), "CloudBtn", {0, -60}, {420, 84}, kPink, lo, "OnSaveCloudDataToLocal", ""),
                "LOGIN_CLOUD_SAVE");
        Caption(Btn(pop->gameObject(), "DeviceBtn", {0, -160}, {420, 84}, kGrey, lo, "OnSaveLocalDataToCloud", ""),
                "LOGIN_DEVICE_SAVE");
        (void)name;
    };
    GameObject* open = shell("OpenSaveDataPop");
    choice("OpenSaveDataPop", open->AddComponent<OpenSaveDataPop>());
    GameObject* guestOpen = shell("GuestOpenDataPop");
    choice("GuestOpenDataPop", guestOpen->AddComponent<GuestOpenDataPop>());
    GameObject* loginPopObj = shell("LoginPop");
    auto* lp = loginPopObj->AddComponent<LoginPop>();
    Caption(Text(Node(loginPopObj, "Title", {0, 170}), "", 34, 0xc2185b), "LOGIN_TITLE");
    auto button = [&](GameObject* pop, const char* name, float y, uint32_t rgb, const char* method, const char* key) {
        // The caption's own object is a child of the button, so its parent is returned: the popups
        // switch whole buttons on and off, not just their texts.
        return Caption(Btn(pop, name, {0, y}, {420, 84}, rgb, lo, method, ""), key)->gameObject()->parent();
    };
    lp->cloudBtns[0] = button(loginPopObj, "GoogleCloudBtn", 20, kPink, "OnCloud", "LOGIN_CLOUD");
    // Lies exactly on top of the Google button, so one of the two has to be hidden;
    // LoginPop::Start leaves index 0 active.
    lp->cloudBtns[1] = button(loginPopObj, "ICloudBtn", 20, kPink, "OnCloud", "LOGIN_CLOUD");
    button(loginPopObj, "GuestBtn", -100, kGrey, "OnCheckGuest", "LOGIN_GUEST");
    GameObject* guestObj = shell("GuestLoginPop");
    auto* gp = guestObj->AddComponent<GuestLoginPop>();
    Caption(Text(Node(guestObj, "Title", {0, 170}), "", 30, kInk), "LOGIN_GUEST_TITLE");
    button(guestObj, "PlayGuestBtn", 20, kGrey, "OnPlayGuest", "LOGIN_GUEST");
    gp->m_GoogleButton = button(guestObj, "GoogleBtn", -100, kPink, "OnCloud", "LOGIN_CLOUD");
    gp->m_iCloudButton = button(guestObj, "ICloudBtn", -100, kPink, "OnCloud", "LOGIN_CLOUD");
    // Position carries the meaning here, so a new popup or a reordering has to be matched in
    // eLoginPopType.
    login->loginPopArr = {open, guestOpen, loginPopObj, guestObj};
}

}  // namespace

LoginStep* PlayerLoginScreens::Build(GameObject* loginObj) {
    auto* login = loginObj->AddComponent<LoginManager>();
    BuildLoginPopups(loginObj, login);
    return login;
}

}  // namespace hl
