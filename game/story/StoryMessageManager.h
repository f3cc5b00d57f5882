// StoryMessageManager: the messenger overlay of the story scene. Each messenger entry of a page
// adds one bubble below the earlier ones and scrolls so that the newest shows at the bottom;
// the chat lasts while the pages list messenger types and is emptied on the first that lists
// none.
//
// Rules: the chat is a clipping panel (scrollPanel) with a drag-scroll view on the same object;
// its view height is the panel's clip height. Scrolling to the newest bubble moves the panel up
// and its clip offset down by the same amount, so the view stays where it is on the screen;
// the player's drags move the list inside it.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/story/ObjectManager.h"
#include "game/story/StoryMessageContents.h"

namespace hl {

class StoryMessageManager : public ComponentT<StoryMessageManager, ObjectManager> {
public:
    using eMessageType = StoryMessageContents::eMessageType;

    Ref<GameObject> messageListRoot;
    Ref<Panel> scrollPanel;
    Ref<ScrollView> scrollView;
    Ref<StoryMessageContents> messageContents;  // the bubble template
    std::vector<Ref<StoryMessageContents>> contentsList;

    void SetObject(eStoryObjectType objType, const std::string& message, const std::string& name,
                   const std::string& filePath, CommonDefine::eCharacterType characterType);
    void MakeMessagContents(eMessageType messageType, const std::string& message, const std::string& name,
                            const std::string& filePath, CommonDefine::eCharacterType characterType);
    float GetContentsSizeY() const;
    void DestroyMessage();
    void InitObj() override;
    void OnResetPage() override;

    // The panel's clip offset: its clip centre against the one of the scene data.
    Vec2 clipOffset() const;

private:
    void SetClipOffset(Vec2 offset);
    bool m_HasRest = false;
    Vec2 m_ClipRest, m_ListRest;
};

}  // namespace hl
