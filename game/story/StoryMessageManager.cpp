// StoryMessageManager: bubbles, their places and the chat's scroll.
#include "game/story/StoryMessageManager.h"

#include "engine/core/Log.h"

namespace hl {

using T = CommonDefine::eStoryObjectType;

void StoryMessageManager::InitObj() {
    // The scene data's places are taken on the first call only. A later call could come while the
    // chat is scrolled and would record that state as the rest position.
    if (!m_HasRest) {
        m_HasRest = true;
        if (Panel* panel = scrollPanel.get()) m_ClipRest = panel->clipCenter;
        if (GameObject* list = messageListRoot.get()) m_ListRest = list->localPosition;
    }
    if (GameObject* root = m_ObjRoot.get()) root->SetActive(false);
}

Vec2 StoryMessageManager::clipOffset() const {
    const Panel* panel = scrollPanel.get();
    // Without a panel the offset reads as zero.
    return panel ? panel->clipCenter - m_ClipRest : Vec2{};
}

void StoryMessageManager::SetClipOffset(Vec2 offset) {
    if (Panel* panel = scrollPanel.get()) panel->clipCenter = m_ClipRest + offset;
}

void StoryMessageManager::SetObject(eStoryObjectType objType, const std::string& message, const std::string& name,
                                    const std::string& filePath, CommonDefine::eCharacterType characterType) {
    // InitObj leaves the overlay hidden; the first bubble brings it up.
    if (GameObject* root = m_ObjRoot.get(); root && !root->activeSelf()) root->SetActive(true);
    switch (objType) {
        case T::Message_Me: MakeMessagContents(eMessageType::MyMessage, message, name, filePath, characterType); break;
        case T::Message_Friend:
            MakeMessagContents(eMessageType::FriendMessage, message, name, filePath, characterType);
            break;
        // A picture bubble carries no text.
        case T::Message_Image_Me: MakeMessagContents(eMessageType::Image_MyMessage, "", name, filePath, characterType); break;
        case T::Message_Image_Friend:
            MakeMessagContents(eMessageType::Image_FriendMessage, "", name, filePath, characterType);
            break;
        // Object types that are not messages add no bubble, though the overlay has already been
        // switched on above.
        default: break;
    }
}

void StoryMessageManager::MakeMessagContents(eMessageType messageType, const std::string& message,
                                             const std::string& name, const std::string& filePath,
                                             CommonDefine::eCharacterType characterType) {
    const StoryMessageContents* templ = messageContents.get();
    GameObject* list = messageListRoot.get();
    if (!templ || !list) {
        Log::Warning("StoryMessageManager: no bubble template or list");
        return;
    }
    auto* bubble = PlaceCopy(*templ->gameObject(), list)->GetComponent<StoryMessageContents>();
    bubble->messageType = messageType;
    bubble->message = message;
    bubble->characterName = name;
    bubble->filePath = filePath;
    bubble->characterType = characterType;
    bubble->SetScroll(scrollView.get());
    // The new bubble starts at the lower edge of the previous one: with that one at y -100 and 64
    // high, this one goes to -164. The previous bubble must already be filled, as its height is
    // measured here. The first bubble keeps the pos its copy came with.
    if (!contentsList.empty())
        if (const StoryMessageContents* prev = contentsList.back().get())
            bubble->pos = {0, prev->gameObject()->localPosition.y - prev->Height()};
    // Must follow the assignments above, since it reads them to place and fill the bubble.
    bubble->InitObjectType();
    // Added only after the previous bubble was read through back(), and before the total below,
    // which has to include the new one.
    contentsList.emplace_back(bubble);

    Panel* panel = scrollPanel.get();
    if (!panel) return;
    const float total = GetContentsSizeY(), view = panel->clipSize.y;
    // A chat that still fits its view is left unscrolled.
    if (total <= view) return;
    // The toolkit's scroll view moves its content, not its panel: its position is reset by
    // putting the list back where the scene data has it.
    if (GameObject* listObj = messageListRoot.get()) listObj->localPosition = m_ListRest;
    // With a total of 900 and a view of 600 the clip offset becomes -300 and the panel's y 300.
    // Both are set outright from the total, not added to the last values, so repeated calls do not
    // drift.
    SetClipOffset({0, view - total});
    GameObject* panelObj = panel->gameObject();
    panelObj->localPosition = {panelObj->localPosition.x, -(view - total)};
}

float StoryMessageManager::GetContentsSizeY() const {
    float total = 0;
    for (const auto& b : contentsList)
        if (const StoryMessageContents* bubble = b.get()) total += bubble->Height();
    return total;
}

void StoryMessageManager::DestroyMessage() {
    for (auto& b : contentsList)
        if (StoryMessageContents* bubble = b.get()) Destroy(bubble->gameObject());
    // Emptying the list makes the next bubble a first one again, placed without regard to the
    // destroyed ones.
    contentsList.clear();
}

void StoryMessageManager::OnResetPage() {
    ObjectManager::OnResetPage();
    DestroyMessage();
    // Panel and clip offset go back together; resetting just one of them would shift the visible
    // window on the screen.
    if (Panel* panel = scrollPanel.get()) panel->gameObject()->localPosition = {0, 0};
    SetClipOffset({0, 0});
    // A chat the player dragged starts the next one at the top again.
    if (GameObject* list = messageListRoot.get()) list->localPosition = m_ListRest;
}

}  // namespace hl
