// The boy introduction: the boys in turn, their line groups and the typing of one line.
#include "game/story/StoryBoyIntroduceObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/TableText.h"
#include "game/story/StorySceneManager.h"

namespace hl {

namespace {
// Member returns this by reference for anything it does not find, so it has to outlive every call.
const nlohmann::json kNone;

const nlohmann::json& Member(const nlohmann::json& node, const std::string& key) {
    // The key is checked first because operator[] on a const json must not be given a missing key.
    return node.is_object() && node.contains(key) ? node[key] : kNone;
}
std::string TextOf(const nlohmann::json& node, const char* key) { return TableText::UnquotedMember(node, key); }
int IntOf(const nlohmann::json& node, const char* key) { return SaveText::ToInt(TextOf(node, key)); }
bool BoolOf(const nlohmann::json& node, const char* key) { return SaveText::ToBool(TextOf(node, key)); }
}  // namespace

// ---- a line label

void IntroduceLineLabel::Place() {
    const Label* l = label.get();
    // With a left edge at 100 and a width of 60 the object sits at 130. LateUpdate repeats this,
    // so the edge holds while typing widens the label.
    gameObject()->localPosition = {leftEdge.x + (l ? l->width() / 2 : 0), leftEdge.y};
}

// ---- a line group

void StoryBoyIntroduceMentManager::ResetMent() {
    // Puts the layout back at the start and removes the old labels, so the same group can serve
    // the next boy.
    m_CurLineX = m_CurLineY = 0;
    m_CurLineBigFontSize = 0;
    m_MentIndex = 0;
    DestroyChildren(mentLabelRoot.get());
}

void StoryBoyIntroduceMentManager::SetMainMent(const nlohmann::json& boy, std::function<void()> endAction) {
    ResetMent();
    m_CurEffectIndex = 0;
    // Stored before SetMent, which calls it at once when the group has no lines.
    m_EndCallAction = std::move(endAction);
    m_MentGroupJson = Member(boy, jsonKey);
    // Only logged: LineCount is then 0, so the group ends at once and the next one can start.
    if (!m_MentGroupJson.is_array()) Log::Error("Boy introduction has no line group " + jsonKey);
    SetMent();
}

void StoryBoyIntroduceMentManager::SetMent() {
    const Label* templ = targetLabel.get();
    GameObject* root = mentLabelRoot.get();
    if (!templ || !root || m_MentIndex >= LineCount()) {
        // Nothing to type: the group is done at once.
        if (m_MentIndex >= LineCount() && m_EndCallAction) m_EndCallAction();
        return;
    }
    const nlohmann::json& line = m_MentGroupJson[static_cast<size_t>(m_MentIndex)];
    Label* label = PlaceCopy(*templ->gameObject(), root)->GetComponent<Label>();
    label->SetText("");
    // Placed first: a line written at once ends within the step and places the next.
    SetLabelPos(label, BoolOf(line, "ChangeLine"), IntOf(line, "PosX"), IntOf(line, "PosY"));
    StartStep(TypeLine(label, line));
}

void StoryBoyIntroduceMentManager::InitLine() {
    // With a largest size of 40 and a padding of 5 the next line starts 35 lower.
    m_CurLineY -= static_cast<float>(m_CurLineBigFontSize) - fontPaddingY;
    m_CurLineX = 0;
    // Cleared so that the next drop is measured by the pieces of the new line alone.
    m_CurLineBigFontSize = 0;
}

void StoryBoyIntroduceMentManager::SetLabelPos(Label* label, bool isChangeLine, int posX, int posY) {
    if (isChangeLine) InitLine();
    if (!label) return;
    // PosX and PosY shift this piece only and are not added to the running position. With
    // m_CurLineX at 120 and PosX 10 the piece starts at 130, but the following one starts at 120
    // plus this piece's width.
    const Vec2 at{static_cast<float>(posX) + m_CurLineX, static_cast<float>(posY) + m_CurLineY};
    if (auto* anchor = label->gameObject()->GetComponent<IntroduceLineLabel>()) {
        anchor->leftEdge = at;
        anchor->Place();
    } else {
        label->gameObject()->localPosition = at;
    }
}

// Both arguments are held by the step itself: the label may be destroyed and m_MentGroupJson
// replaced while the typing is awaited.
Step StoryBoyIntroduceMentManager::TypeLine(Ref<Label> label, nlohmann::json line) {
    const int size = IntOf(line, "Size");
    label->SetFontSize(size);
    PlayEffectSound(TextOf(line, "SFX"));
    const auto colour = ParseEnum<eColorType>(TextOf(line, "Color"));
    // An unknown colour name gets an index just past the array, so it falls to the default Color
    // below, as does a member the array is too short for.
    const size_t at = colour ? static_cast<size_t>(*colour) : colorArr.size();
    const Color ink = at < colorArr.size() ? colorArr[at] : Color{};
    // Without a writer, or once the card was tapped, the text is set whole and nothing is awaited.
    if (RTypeWriterEffect* writer = writerEffect.get(); writer && !m_IsShowAtOnce) {
        co_await writer->StartWriteEffect(label.get(), TextOf(line, "Ment"), ink, isUseTypingEffectChar);
    } else if (Label* l = label.get()) {
        l->color = ink;
        l->SetText(TextOf(line, "Ment"));
    }
    // A label that went away during the typing ends the step here, so the line is not counted and
    // no further line starts.
    if (!label) co_return;
    // Pieces of 30, 44 and 28 on one line leave 44, the size InitLine uses for the drop.
    m_CurLineBigFontSize = std::max(m_CurLineBigFontSize, size);
    m_CurLabel = label;
    OnEndWriterEffect();
}

void StoryBoyIntroduceMentManager::OnEndWriterEffect() {
    // Read only now, when the text is complete, so the next piece starts right behind it.
    if (const Label* last = m_CurLabel.get()) m_CurLineX += last->width();
    ++m_MentIndex;
    if (m_MentIndex < LineCount()) {
        SetMent();
    } else if (m_EndCallAction) {
        m_EndCallAction();
    }
}

// The index is not moved here: TypeLine counts the line through OnEndWriterEffect once the awaited
// effect is over.
bool StoryBoyIntroduceMentManager::OnNext() {
    if (m_MentIndex >= LineCount()) return true;
    if (RTypeWriterEffect* writer = writerEffect.get()) writer->StopEffect();
    return false;
}

void StoryBoyIntroduceMentManager::ShowAtOnce() {
    // Set before the writer is stopped, so the lines that follow already find it in TypeLine.
    m_IsShowAtOnce = true;
    OnNext();
}

// ---- the introduction

StoryBoyIntroduceObject::StoryBoyIntroduceObject() {
    RegisterMethod("SetObj", &StoryBoyIntroduceObject::SetObj);
    RegisterMethod("OnNextClick", &StoryBoyIntroduceObject::OnNextClick);
}

void StoryBoyIntroduceObject::OnEnable() {
    // Captures the bare object, which is why OnDisable clears it; a group that ends while this is
    // switched off then advances nothing.
    EVENT_END_CUR_EFFECT = [this] { EventEndCurEffect(); };
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(false);
}

void StoryBoyIntroduceObject::OnDisable() {
    EVENT_END_CUR_EFFECT = nullptr;
    if (StorySceneManager* scene = CurStoryScene()) scene->SetNextPageColliderEnable(true);
}

void StoryBoyIntroduceObject::SetObj() {
    if (m_CurBoyIndex < 0 || static_cast<size_t>(m_CurBoyIndex) >= boyTypeArr.size()) return;
    const eCharacterType boy = boyTypeArr[static_cast<size_t>(m_CurBoyIndex)];
    const DataManager* data = DataManager::Find();
    const nlohmann::json table =
        data ? data->GetJsonData(SaveText::Format(INTRODUCE_DATA_PATH, {GameLanguageFolder()})) : nlohmann::json{};
    // Copied out of the table, which is gone when this method returns, while later groups still
    // read the boy's member.
    m_CurBoyJson = Member(table, std::string(EnumName(boy)));
    // The card goes on without a member: its groups find no lines and end at once, and a tap leads
    // to the next boy.
    if (m_CurBoyJson.is_null()) Log::Error("Boy introduction has no member " + std::string(EnumName(boy)));
    SetBoyObj(IntOf(m_CurBoyJson, "EmotionType"), TextOf(m_CurBoyJson, "PoseType"));
    SetMent();
    SetColor();
}

void StoryBoyIntroduceObject::SetBoyObj(int emotionIndex, const std::string& poseType) {
    if (m_CurBoyIndex < 0 || static_cast<size_t>(m_CurBoyIndex) >= boyTypeArr.size()) return;
    GameObject* figure = MakeFigure(boyTypeArr[static_cast<size_t>(m_CurBoyIndex)], boyObjRoot.get());
    BoyObjectUnit* unit = figure ? figure->GetComponent<BoyObjectUnit>() : nullptr;
    if (!unit) return;
    figure->SetActive(true);
    unit->SetOldGroup(CommonDefine::eOldType::SchoolLook);
    // A pose name that is no member gives Pose_0.
    unit->SetHighSchool(ParseEnumOr(poseType, CommonDefine::eBoyPoseType::Pose_0), emotionIndex);
}

void StoryBoyIntroduceObject::SetMent() {
    if (m_CurStoryEffectIndex < 0 || static_cast<size_t>(m_CurStoryEffectIndex) >= mentManager.size()) return;
    StoryBoyIntroduceMentManager* group = mentManager[static_cast<size_t>(m_CurStoryEffectIndex)].get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    // Through the object, so a group that ends after this one went away calls nobody.
    Ref<StoryBoyIntroduceObject> self = this;
    // Set before SetMainMent, which may write the first line within the call. It also replaces the
    // value left from the boy before.
    group->m_IsShowAtOnce = m_IsShowWhole;
    group->SetMainMent(m_CurBoyJson, [self] {
        if (StoryBoyIntroduceObject* o = self.get(); o && o->EVENT_END_CUR_EFFECT) o->EVENT_END_CUR_EFFECT();
    });
}

void StoryBoyIntroduceObject::SetColor() {
    const size_t at = static_cast<size_t>(std::max(m_CurBoyIndex, 0));
    // A colour list shorter than the boys leaves the colours of the boy before in place.
    if (Sprite* bg = BGSprite.get(); bg && at < BGColor.size()) bg->color = BGColor[at];
    if (at >= starColor.size()) return;
    for (auto& star : starUnit)
        if (MovingStarUnit* s = star.get()) s->SetStarColor(starColor[at]);
}

void StoryBoyIntroduceObject::EventEndCurEffect() {
    // With three groups the index runs 0, 1, 2 and then rests at 3, which OnNextClick takes as a
    // finished card.
    ++m_CurStoryEffectIndex;
    if (static_cast<size_t>(m_CurStoryEffectIndex) < mentManager.size()) SetMent();
}

void StoryBoyIntroduceObject::InitObj() {
    m_CurStoryEffectIndex = 0;
    m_IsShowWhole = false;
    DestroyChildren(boyObjRoot.get());
    // All groups go off here; SetMent switches each on again when its turn comes.
    for (auto& group : mentManager)
        if (StoryBoyIntroduceMentManager* g = group.get()) g->gameObject()->SetActive(false);
}

void StoryBoyIntroduceObject::OnNextClick() {
    if (static_cast<size_t>(m_CurStoryEffectIndex) < mentManager.size()) {
        // Comes before ShowAtOnce, since ending the current group can start the next within that
        // call, and SetMent hands this flag on to it.
        m_IsShowWhole = true;
        if (StoryBoyIntroduceMentManager* group = mentManager[static_cast<size_t>(m_CurStoryEffectIndex)].get())
            group->ShowAtOnce();
        return;
    }
    // The page was handed on already: a second tap in that frame must not step it again.
    if (static_cast<size_t>(m_CurBoyIndex) >= boyTypeArr.size()) return;
    // With two boys, index 1 shows the second and index 2 hands the page on.
    ++m_CurBoyIndex;
    if (static_cast<size_t>(m_CurBoyIndex) >= boyTypeArr.size()) {
        if (StorySceneManager* scene = CurStoryScene()) scene->OnNextEpisodePageBtn(false, -1);
        return;
    }
    // Has to precede SetObj: with the group index still past the end SetMent would start nothing,
    // and the old figure would stay beside the new one.
    InitObj();
    SetObj();
}

}  // namespace hl
