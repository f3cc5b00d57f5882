// StoryMessageContents and MessageObj: filling a bubble and laying it out.
#include "game/story/StoryMessageContents.h"

#include <cmath>

#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

namespace {
// A widget's rectangle in the units of obj (its own scale taken out).
Rect LocalBounds(const GameObject& obj) {
    Rect r;
    // A bubble without measurable bounds, or with a zero scale below, yields an empty rectangle,
    // so its height counts as 0 and the next bubble takes the same y.
    if (!WidgetBounds(obj, r)) return {};
    const Vec2 scale = obj.WorldScale();
    // The absolute value keeps widths and heights positive when an object is mirrored by a
    // negative scale.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (sx == 0 || sy == 0) return {};
    const Vec2 at = obj.WorldPosition();
    // An edge at world x 300 on an object at x 200 with scale 2 comes out as (300 - 200) / 2 = 50
    // local units.
    return {(r.x - at.x) / sx, (r.y - at.y) / sy, r.w / sx, r.h / sy};
}
}  // namespace

// ---- one variant

std::string MessageObj::ScriptTagToUserName(const std::string& scriptTag) {
    return FillUserNames(scriptTag);
}

std::string MessageObj::Localize_Sprite(const std::string& spriteName) {
    if (spriteName == "message_photo_1" || spriteName == "message_photo_5") return Global_Base::LocalizeSpriteName(spriteName);
    return spriteName;
}

void MessageObj::PlaceFromTop(Widget* widget, float width, float height) {
    if (!widget) return;
    // Positions are widget centres, so half the width is taken inward from the kept edge. With
    // anchorEdgeX 0 and width 100 the centre lies at -50 for a right-hand bubble and at 50 for a
    // left-hand one.
    const float x = anchorRight ? anchorEdgeX - width / 2 : anchorEdgeX + width / 2;
    widget->gameObject()->localPosition = {x, anchorTopY - height / 2};
}

void MessageObj::SetObj(const std::string& message, const std::string& name, const std::string& spriteName,
                        CommonDefine::eCharacterType characterType) {
    const std::string text = ScriptTagToUserName(message);
    // Both labels get the same text before anything is measured, because the size below is read
    // from only one of them.
    for (Label* label : {anchorLabel.get(), messageLabel.get()})
        if (label) label->SetText(text);
    if (Label* label = nameLabel.get()) label->SetText(ScriptTagToUserName(name));
    if (Label* sized = anchorLabel ? anchorLabel.get() : messageLabel.get()) {
        // The padding is added once, so it is the total for both sides: a 200 by 40 text with the
        // default padding gives a 232 by 64 background.
        const Vec2 size{sized->width() + anchorPadding.x, sized->height() + anchorPadding.y};
        if (Sprite* bg = anchorBackground.get()) {
            bg->SetSize(size.x, size.y);
            PlaceFromTop(bg, size.x, size.y);
        }
        // The labels are placed with the background's size, not their own, which puts their
        // centres on the background's centre.
        for (Label* label : {anchorLabel.get(), messageLabel.get()})
            if (label) PlaceFromTop(label, size.x, size.y);
    }
    if (Sprite* picture = imageMessageSprite.get()) {
        SetBundleImage(picture, Localize_Sprite(spriteName), BundleTypes::BundleName::Global_Image, true);
        PlaceFromTop(picture, picture->width(), picture->height());
    }
    if (Sprite* profile = profileImageSprite.get())
        SetBundleImage(profile, SaveText::Format("profile_p15_{0}", {EnumName(characterType)}),
                       BundleTypes::BundleName::Global_Image, true);
}

// ---- the bubble

void StoryMessageContents::ResetObjectVisible() {
    for (auto& o : messageObjs)
        if (MessageObj* variant = o.get()) variant->gameObject()->SetActive(false);
}

void StoryMessageContents::ShowMessage() {
    const auto at = static_cast<size_t>(messageType);
    // Undefine is 4, one past the four variants, so such a bubble shows nothing.
    if (at < messageObjs.size())
        if (MessageObj* variant = messageObjs[at].get()) variant->gameObject()->SetActive(true);
}

// Needs messageType, pos, the texts and characterType set beforehand. Only the variant chosen by
// messageType is shown and filled; the others stay hidden.
void StoryMessageContents::InitObjectType() {
    ResetObjectVisible();
    ShowMessage();
    gameObject()->localPosition = pos;
    const auto at = static_cast<size_t>(messageType);
    if (at < messageObjs.size())
        if (MessageObj* variant = messageObjs[at].get()) variant->SetObj(message, characterName, filePath, characterType);
}

Rect StoryMessageContents::SetScroll(ScrollView* scrollView) {
    dragScroll = scrollView;
    const Rect bounds = LocalBounds(*gameObject());
    if (Collider* tap = collider.get()) {
        tap->size = {bounds.w, bounds.h};
        // The rectangle holds a corner, the collider a centre: a 100 by 60 rectangle at (-10, -60)
        // gives the centre (40, -30).
        tap->center = {bounds.x + bounds.w / 2, bounds.y + bounds.h / 2};
    }
    return bounds;
}

// Measured anew at each call, so the result follows the variant that is showing and its current
// text.
float StoryMessageContents::Height() const { return LocalBounds(*gameObject()).h; }

}  // namespace hl
