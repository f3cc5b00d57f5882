// MentBubble: the outside place's conversations and their two bubbles.
#include "game/hub/MentBubble.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/hub/InviteBoy.h"
#include "game/playerdata/DataManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;

// Plays scripted talk as a chain of coroutines. Switching the manager on, or a change of the
// invited boy, hides both bubbles, picks one conversation from the language's JSON table and
// starts playing it. Each line is split into speaker, words and emotion; the face is set first,
// then the speaker's bubble types the words and the manager waits for it. The two sides meet in
// the bubble's m_IsSendEvent flag, which is raised before typing starts and lowered when typing
// ends or the bubble is disabled.
std::string TrimQuotes(std::string_view part) {
    while (!part.empty() && part.front() == '"') part.remove_prefix(1);
    while (!part.empty() && part.back() == '"') part.remove_suffix(1);
    // Copied into a string of its own, so the result does not depend on the line the view points
    // into. A part made of quotes alone comes out empty.
    return std::string(part);
}

// Accepts a value only if the whole text is one integer in int range: "3" and "-1" pass, while
// "3a", " 3", "+3" and an empty text give nullopt.
std::optional<int> Emotion(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Counts slashes plus one, so "Girl/Hi/2" has 3 parts. A slash inside the words also counts:
// "Girl/yes/no/2" has 4, its emotion part reads "no", and the line is rejected for that.
size_t PartCount(const std::string& line) { return static_cast<size_t>(std::count(line.begin(), line.end(), '/')) + 1; }
}  // namespace

// ---- a bubble

MentBubbleContents::MentBubbleContents() {
    RegisterMethod("OnEndTypeWritterEffect", &MentBubbleContents::OnEndTypeWritterEffect);
}

// Switches the root and leaves the typing and m_IsSendEvent alone. The sound goes with each call
// that shows the bubble, even if it was already visible, so every line is heard to start.
void MentBubbleContents::SetBubbleActive(bool active) {
    if (GameObject* root = m_CurObjRoot.get()) root->SetActive(active);
    if (!active) return;
    if (GameBase* base = GameBase::FindInstance(); base && base->soundManager) base->soundManager->PlaySFX(BUBBLE_SOUND);
}

void MentBubbleContents::SetTextEffect(const std::string& text) {
    // The previous typing must end first, or two steps would write into the same label.
    m_Typing.Stop();
    m_Typing = StartStep(TypeLine(WithLineBreaks(text)));
}

// Takes the text by value because the coroutine outlives the call that started it. Without a
// writer the line appears at once, and without a label nothing is shown.
Step MentBubbleContents::TypeLine(std::string text) {
    RTypeWriterEffect* writer = m_TypeWriterEffect.get();
    Label* label = m_MentLabel.get();
    if (writer && label) {
        co_await writer->StartWriteEffect(label, text, label->color, true);
    } else if (label) {
        label->SetText(text);
    }
    // Reached in all three cases, since SetMent waits for the flag this clears and would otherwise
    // hang the conversation.
    OnEndTypeWritterEffect();
}

// Rewinds before playing, so the pop runs in full for each line, even when the last one left the
// tween at its end.
void MentBubbleContents::ResetTweener() {
    for (auto& tween : m_BubbleTween)
        if (Tweener* t = tween.get()) {
            t->SetEnabled(true);
            t->ResetToBeginning();
            t->PlayForward();
        }
}

// There is no rewind here: the tween turns back from where it stands. The root stays switched on.
void MentBubbleContents::ReverseTweener() {
    for (auto& tween : m_BubbleTween)
        if (Tweener* t = tween.get()) {
            t->SetEnabled(true);
            t->PlayReverse();
        }
}

void MentBubbleContents::OnEndTypeWritterEffect() { m_IsSendEvent = false; }

Step MentBubbleContents::SetMent(std::string text) {
    // Raised before typing starts, because typing without a writer can finish at once. Raised
    // afterwards, it would overwrite that end and the wait below would not finish.
    m_IsSendEvent = true;
    ResetTweener();
    SetBubbleActive(true);
    SetTextEffect(text);
    co_await WaitUntil{[this] { return !m_IsSendEvent; }};
}

// Clearing the flag releases a SetMent still waiting, since the stopped typing can no longer do
// so. The label and tweens are put back so that the next line starts from an empty bubble.
void MentBubbleContents::OnDisable() {
    m_Typing.Stop();
    m_IsSendEvent = false;
    if (Label* label = m_MentLabel.get()) label->SetText("");
    for (auto& tween : m_BubbleTween)
        if (Tweener* t = tween.get()) t->ResetToBeginning();
}

// ---- the conversations

MentBubbleManager::MentBubbleManager() {
    RegisterMethod("OnGirlBubbleClose", &MentBubbleManager::OnGirlBubbleClose);
    RegisterMethod("OnBoyBubbleClose", &MentBubbleManager::OnBoyBubbleClose);
}

void MentBubbleManager::OnEnable() {
    EventManager::EVENT_CHANGE_INVITEBOY.Subscribe(this, &MentBubbleManager::EventInviteBoy);
    // Hiding comes before the new conversation, whose first line switches a bubble on again.
    InitBubble();
    SetBubbleMentType();
}

void MentBubbleManager::OnDisable() {
    // Pairs with the subscription in OnEnable; without it each further switch-on would add another
    // and an inactive manager would still react.
    EventManager::EVENT_CHANGE_INVITEBOY.Unsubscribe(this, &MentBubbleManager::EventInviteBoy);
}

// Ignores the argument and asks SavedBoy() again, so the new boy must already be stored when the
// event is raised.
void MentBubbleManager::EventInviteBoy(bool) {
    InitBubble();
    SetBubbleMentType();
}

void MentBubbleManager::InitBubble() {
    if (MentBubbleContents* girl = m_GirlBubbleContents.get()) girl->SetBubbleActive(false);
    if (MentBubbleContents* boy = m_BoyBubbleContents.get()) boy->SetBubbleActive(false);
}

void MentBubbleManager::SetBubbleMentType() { SetMent(InviteBoyManager::SavedBoy() != eCharacterType::Undefine); }

// The key is the boy's enumerator name, such as "boy_1", or "girl". If no lines are found, nothing
// starts and the bubbles stay hidden.
void MentBubbleManager::SetMent(bool isInvited) {
    const std::string key = isInvited ? std::string(EnumName(InviteBoyManager::SavedBoy())) : "girl";
    std::vector<std::string> lines = GetRandomMent(key);
    if (!lines.empty()) StartStep(PlayConversation(std::move(lines)));
}

nlohmann::json MentBubbleManager::GetJsonData() const {
    const DataManager* data = DataManager::Find();
    // Returns a JSON null, which GetRandomMent turns away with its is_object check.
    if (!data) return nullptr;
    std::string path = kMentDataPath;
    // The 3 is the length of "{0}". The path constant must contain that mark, because replace
    // throws when find reports no match.
    path.replace(path.find("{0}"), 3, GameLanguageFolder());
    return data->GetJsonData(path);
}

std::vector<std::string> MentBubbleManager::GetRandomMent(const std::string& key) const {
    // Held by value for the whole function, as found and conversation point into it.
    const nlohmann::json table = GetJsonData();
    if (!table.is_object()) return {};
    const auto found = table.find(key);
    if (found == table.end() || !found->is_array() || found->empty()) return {};
    // Relies on Range leaving out its upper bound; the empty list was turned away above, so at
    // least index 0 exists.
    const int at = Engine::Current().random().Range(0, static_cast<int>(found->size()));
    std::vector<std::string> lines;
    const nlohmann::json& conversation = (*found)[static_cast<size_t>(at)];
    if (!conversation.is_array()) {
        Log::Error("WaitRoom_MentData: conversation " + std::to_string(at) + " of " + key + " is no list of lines");
        return {};
    }
    // An entry that is not a string is kept as its JSON text: a bare 5 becomes "5", which
    // PlayConversation then rejects and logs.
    for (const nlohmann::json& line : conversation) lines.push_back(line.is_string() ? line.get<std::string>() : line.dump());
    return lines;
}

// Fills the fields in order and leaves missing ones empty. For "Girl/Hi/2" the parts start at 0, 5
// and 8. Anything after a third slash is ignored.
ConversationSet MentBubbleManager::GetConversationSet(const std::string& line) {
    ConversationSet set;
    std::string* parts[] = {&set.mentCharacter, &set.ment, &set.emotionNum};
    size_t start = 0;
    for (std::string* part : parts) {
        if (start > line.size()) break;
        const size_t slash = line.find('/', start);
        const size_t end = slash == std::string::npos ? line.size() : slash;
        *part = TrimQuotes(std::string_view(line).substr(start, end - start));
        // With no slash left, start goes one past the size and ends the loop. After a trailing
        // slash it equals the size, which still gives a valid empty part.
        start = slash == std::string::npos ? line.size() + 1 : slash + 1;
    }
    return set;
}

// Owns its lines, since it stays suspended across many frames after SetMent has returned.
Step MentBubbleManager::PlayConversation(std::vector<std::string> lines) {
    for (const std::string& line : lines) {
        const ConversationSet set = GetConversationSet(line);
        const std::optional<int> emotion = Emotion(set.emotionNum);
        // Checked line by line while playing, so the lines before a bad one have already been
        // shown when the conversation stops.
        if (PartCount(line) < 3 || !emotion) {
            Log::Error("WaitRoom_MentData: malformed line \"" + line + "\"; the conversation stops");
            co_return;
        }
        const bool girl = set.mentCharacter == MENT_GIRL;
        // Fetched again for each line, because the display may go away during the waits. Without
        // it the words still play, just with no change of face.
        InviteBoyManager* display = inviteBoyMng.get();
        if (display) {
            if (girl)
                display->SetGirlEmotion(*emotion);
            else
                display->SetBoyEmotion(*emotion);
        }
        MentBubbleContents* bubble = girl ? m_GirlBubbleContents.get() : m_BoyBubbleContents.get();
        if (!bubble) co_return;
        // The pause is counted from the end of typing, so a long line does not eat into it.
        co_await bubble->SetMent(set.ment);
        co_await WaitSeconds{CONVERSATION_TERM_TIME};
    }
}

// Plays the pop backwards and returns the face to emotion 0, without stopping a conversation in
// progress.
void MentBubbleManager::OnGirlBubbleClose() {
    if (MentBubbleContents* bubble = m_GirlBubbleContents.get()) bubble->ReverseTweener();
    if (InviteBoyManager* display = inviteBoyMng.get()) display->SetGirlEmotion(0);
}

void MentBubbleManager::OnBoyBubbleClose() {
    if (MentBubbleContents* bubble = m_BoyBubbleContents.get()) bubble->ReverseTweener();
    if (InviteBoyManager* display = inviteBoyMng.get()) display->SetBoyEmotion(0);
}

}  // namespace hl
