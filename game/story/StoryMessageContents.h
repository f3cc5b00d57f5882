// StoryMessageContents and MessageObj: one chat bubble of the messenger and its four variants
// (the heroine's or a friend's, text or picture). A variant fills whichever of its parts it has:
// the message text, the sender's name, the picture and the sender's profile picture.
//
// Rules: a bubble's top edge is its object's position, so bubbles stack by their heights. The
// toolkit has no anchors: a variant's background (anchorBackground) is sized to its text and
// its picture placed from the top edge, as the editor's anchors did.
#pragma once
#include <array>
#include <string>

#include "engine/ui/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class MessageObj : public ComponentT<MessageObj> {
public:
    Ref<Label> messageLabel, anchorLabel, nameLabel;  // each optional
    Ref<Sprite> imageMessageSprite, profileImageSprite;
    // Layout (scene data): the text's background, the padding around the text, the y of the
    // bubble's top below the name, and the side the bubble keeps (x of its outer edge).
    Ref<Sprite> anchorBackground;
    Vec2 anchorPadding{32, 24};
    float anchorTopY = -40;
    float anchorEdgeX = 0;
    bool anchorRight = false;

    void SetObj(const std::string& message, const std::string& name, const std::string& spriteName,
                CommonDefine::eCharacterType characterType);
    static std::string ScriptTagToUserName(const std::string& scriptTag);
    // "message_photo_1" and "message_photo_5" take the language suffix; other names stay.
    static std::string Localize_Sprite(const std::string& spriteName);

private:
    void PlaceFromTop(Widget* widget, float width, float height);
};

class StoryMessageContents : public ComponentT<StoryMessageContents> {
public:
    enum class eMessageType { MyMessage = 0, FriendMessage = 1, Image_MyMessage = 2, Image_FriendMessage = 3, Undefine = 4 };

    std::array<Ref<MessageObj>, 4> messageObjs;  // by eMessageType
    eMessageType messageType = eMessageType::Undefine;
    std::string message, characterName, filePath;
    CommonDefine::eCharacterType characterType = CommonDefine::eCharacterType::Undefine;
    Vec2 pos;
    Ref<ScrollView> dragScroll;
    Ref<Collider> collider;

    void InitObjectType();
    void ShowMessage();
    void ResetObjectVisible();
    // Links the bubble to the chat's scroll view and sizes its tap area to the bubble as it is
    // now; returns that rectangle in the bubble's own units.
    Rect SetScroll(ScrollView* scrollView);
    // The bubble's height in its own units (its widgets' bounds).
    float Height() const;
};

}  // namespace hl
