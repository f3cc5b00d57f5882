// RecordIllusts: the boy's illustrations, the minicut grid and the viewer of the record scene.
#include "game/hub/RecordIllusts.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/StoryData.h"
#include "game/story/ObjectManager.h"
#include "game/story/ScriptData.h"

namespace hl {

using CommonDefine::eCharacterType;
using BundleTypes::BundleName;

namespace {
// Fills the record scene's pictures from saved progress and opens them in one shared viewer. An
// album unit or minicut cell first works out whether it is open, loads its open or locked picture,
// and keeps that answer for later taps. A tap on an open one switches the viewer's object on and
// then hands it a bundle and name, or the cell's own sprite. The viewer remembers whether the
// picture is a full illustration, which decides what the next tap does, and switches itself off on
// closing.
void SetShown(const Ref<Sprite>& sprite, bool shown) {
    if (Sprite* s = sprite.get()) s->gameObject()->SetActive(shown);
}

// The boy's own illustration bundle, "illust_boy_1".
std::optional<BundleName> IllustBundle(eCharacterType boy) {
    // Gives nullopt when no bundle bears the boy's name; callers then leave their pictures as they
    // are.
    return ParseEnum<BundleName>(SaveText::Format(RecordDateBoyAlbumUnit::BUNDLE_HEADER, {EnumName(boy)}));
}

// A minicut number as the table writes it: decimal digits only ("07" is 7).
std::optional<int> MinicutNumber(const std::string& text) {
    // The limit of six digits keeps the value at 999999 or less, so the sum below cannot overflow
    // an int.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "29" the value goes from 0 to 2, then to 2 * 10 + 9 = 29.
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

// ---- the viewer

RecordShowIllustObj::RecordShowIllustObj() {
    RegisterMethod("OnCloseIllust", &RecordShowIllustObj::OnCloseIllust);
    RegisterMethod("OnCloseFullIllust", &RecordShowIllustObj::OnCloseFullIllust);
}

// The flag stored here is read by OnCloseIllust, so both SetIllust forms pass through this before
// the picture can be tapped.
void RecordShowIllustObj::SetIllustType(bool isFull) {
    SetShown(illustRoot.get(), true);
    SetShown(illustTipGroup.get(), isFull);
    m_isFullIllust = isFull;
}

void RecordShowIllustObj::SetIllust(BundleName bundle, const std::string& name, bool isFull, bool isShowEndingBtn) {
    SetIllustType(isFull);
    SetShown(showEndingBtn.get(), isShowEndingBtn);
    // Runs after the ending button is switched on or off, so the row is laid out for the buttons
    // actually shown.
    if (Grid* grid = btnGrid.get()) grid->Reposition();
    SetBundleImage(illust.get(), name, bundle, true);
    ShowAni();
}

// Takes over the atlas and sprite name already loaded in the cell, so the viewer needs neither a
// bundle nor a file name for a minicut.
void RecordShowIllustObj::SetIllust(const Sprite& picture, bool isFull) {
    SetIllustType(isFull);
    // A minicut comes without the ending button.
    SetShown(showEndingBtn.get(), false);
    if (Sprite* s = illust.get()) {
        s->SetAtlas(picture.atlas());
        s->SetSpriteName(picture.spriteName());
        // Must follow the atlas and name, as the size is taken from the sprite set at that moment.
        s->MakePixelPerfect();
    }
    ShowAni();
}

void RecordShowIllustObj::ShowAni() {
    SetShown(illustRoot.get(), true);
    SetShown(illustShowGroup.get(), true);
    // Restarted for each picture, as the tweens may still stand at their end from the one before.
    for (const Ref<Tweener>& tween : illustTweener) RestartTween(tween.get());
}

// One tap handler with two meanings: a full illustration toggles its controls, while a minicut
// closes the viewer.
void RecordShowIllustObj::OnCloseIllust() {
    if (m_isFullIllust) VisibleUI();
    else Close();
}

void RecordShowIllustObj::OnCloseFullIllust() { Close(); }

void RecordShowIllustObj::GoBackPrevLayer() { Close(); }

void RecordShowIllustObj::Close() {
    SetShown(illustRoot.get(), false);
    // Hidden controls are back in place for the next picture.
    if (!m_IsUIShow) {
        for (const Ref<Tweener>& ref : illustUITweener)
            if (Tweener* tween = ref.get()) {
                // Factor 0 is the pose with the controls shown. Switching the tween off as well
                // stops one still running from moving them away again.
                tween->SetFactor(0);
                tween->SetEnabled(false);
            }
        m_IsUIShow = true;
    }
    // Switches off the viewer's own object, which is why both openers switch it on before calling
    // SetIllust.
    gameObject()->SetActive(false);
}

// Playing forward hides the controls and playing in reverse brings them back. The tweens are
// enabled first because Close may have switched them off.
void RecordShowIllustObj::VisibleUI() {
    for (const Ref<Tweener>& ref : illustUITweener) {
        Tweener* tween = ref.get();
        if (!tween) continue;
        tween->SetEnabled(true);
        if (m_IsUIShow) tween->PlayForward();
        else tween->PlayReverse();
    }
    // Flipped after the loop, so that all the tweens of one tap run in the same direction.
    m_IsUIShow = !m_IsUIShow;
}

// ---- the boy's illustrations

RecordDateBoyAlbumUnit::RecordDateBoyAlbumUnit() {
    RegisterMethod("OnSelectIllust", &RecordDateBoyAlbumUnit::OnSelectIllust);
}

void RecordDateBoyAlbumUnit::SetAlbumUnit(eCharacterType boy) {
    m_CurCharacterBoy = boy;
    const StoryData* story = StoryModel();
    // Test mode is asked first and needs no story data. Outside it, a missing story model leaves
    // the illustration locked.
    m_IsOpenStory = IsTestMode() || (story && story->IsOpenIllust(illustType, std::string(EnumName(boy))));
    const std::optional<BundleName> bundle = IllustBundle(boy);
    if (!bundle) return;
    m_CurBundleType = *bundle;
    // Both lookups tolerate lists shorter than two entries: a missing picture is skipped and a
    // missing name becomes empty.
    const auto picture = [&](size_t i) { return i < illustArr.size() ? illustArr[i].get() : nullptr; };
    const auto name = [&](size_t i) { return i < illustFileName.size() ? illustFileName[i] : std::string(); };
    // Index 1 is the open picture and index 0 the locked one. The open sprite is switched both
    // ways, so the same unit can be set again for another boy.
    if (Sprite* open = picture(1)) {
        open->gameObject()->SetActive(m_IsOpenStory);
        if (m_IsOpenStory) SetBundleImage(open, name(1), m_CurBundleType, true);
    }
    if (Sprite* locked = picture(0); locked && !m_IsOpenStory) SetBundleImage(locked, name(0), m_CurBundleType, true);
}

void RecordDateBoyAlbumUnit::OnSelectIllust() {
    RecordShowIllustObj* viewer = showIllustObj.get();
    // The boy check also covers a tap before SetAlbumUnit has run, when the character is still
    // Undefine.
    if (!m_IsOpenStory || !viewer || !CharacterData::IsBoy(m_CurCharacterBoy)) return;
    viewer->gameObject()->SetActive(true);
    // The enum value counts from 0 and the file names from 1, so boy_1 fills the placeholder with
    // 1.
    viewer->SetIllust(m_CurBundleType,
                      SaveText::Format(fullIllustFileNameHeader, {std::to_string(EnumValue(m_CurCharacterBoy) + 1)}), true,
                      isShowEndingBtn);
}

void RecordDateBoyAlbumManager::SetAlbum(eCharacterType boy) {
    for (const Ref<RecordDateBoyAlbumUnit>& unit : albumUnit)
        if (RecordDateBoyAlbumUnit* u = unit.get()) u->SetAlbumUnit(boy);
}

// ---- the minicuts

const RowMembers<MiniCutRecordInfo>& MiniCutRecordInfo::RecordMembers() {
    // Built once, on first use. The quoted names must match the table's columns, and the number
    // stays text because the seen list is compared as text.
    static const auto type = RowMembers<MiniCutRecordInfo>("MiniCutRecordInfo")
                                 .Field("BoyType", &MiniCutRecordInfo::BoyType)
                                 .Field("MiniCutNum", &MiniCutRecordInfo::MiniCutNum);
    return type;
}

RecordEpiMinicutUnit::RecordEpiMinicutUnit() { RegisterMethod("OnMinicutBtn", &RecordEpiMinicutUnit::OnMinicutBtn); }

// Outside test mode the cell shows what the caller found in the save. Hiding the minicut sprite
// leaves the lock picture as the one to be seen.
void RecordEpiMinicutUnit::SetMiniCutObj(eCharacterType boy, int number, bool isSeen) {
    m_IsOpenedMiniCut = isSeen || IsTestMode();
    SetShown(minicutSprite, m_IsOpenedMiniCut);
    if (m_IsOpenedMiniCut) {
        // Built from the parsed number, not from the table's text, so a row written "07" asks for
        // "minicut_7".
        std::string name = SaveText::Format(MINICUT_HEADER, {std::to_string(number)});
        BundleName bundle = BundleName::minicut;
        // This number gets the language string appended, as in "minicut_29_" plus the language,
        // and comes from the shared Global_Image bundle instead of minicut.
        if (number == kWordedMinicut) {
            name += "_" + Global_Base::GetLanguageFileString();
            bundle = BundleName::Global_Image;
        }
        // The cell keeps its size whatever the picture's.
        SetBundleImage(minicutSprite.get(), name, bundle, false);
        return;
    }
    // The lock picture lies in the boy's own bundle: for boy_1 it is "minicut_p14_lock_boy_1" in
    // illust_boy_1.
    if (const std::optional<BundleName> bundle = IllustBundle(boy))
        SetBundleImage(lockSprite.get(), SaveText::Format(LOCK_HEADER, {EnumName(boy)}), *bundle, true);
}

void RecordEpiMinicutUnit::OnMinicutBtn() {
    RecordShowIllustObj* viewer = showIllustObj.get();
    const Sprite* picture = minicutSprite.get();
    if (!m_IsOpenedMiniCut || !viewer || !picture) return;
    viewer->gameObject()->SetActive(true);
    // Passing false marks it as no full illustration, so a tap on the opened picture closes the
    // viewer.
    viewer->SetIllust(*picture, false);
}

void RecordMinicutController::OnEnable() {
    // The cell list doubles as the mark that the grid is built. If no row gave a cell, the next
    // switch-on tries again.
    if (m_Units.empty()) SetMinicutUnit();
}

void RecordMinicutController::SetMinicutUnit() {
    const std::string path = SaveText::Format(DATA_FILE_PATH, {GameLanguageFolder()});
    const auto rows = XmlParser::Read<MiniCutRecordInfo>(path);
    const StoryData* story = StoryModel();
    // Read once for the whole grid. Cells keep the state they get here and do not follow later
    // changes to the list.
    const std::vector<std::string> seen = story ? story->GetRecordMinicutIndexList() : std::vector<std::string>{};
    const RecordEpiMinicutUnit* templ = minicutUnit.get();
    GameObject* root = minicutRoot.get();
    // Without a template or a root nothing is built and m_Units stays empty.
    if (!templ || !root) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        const MiniCutRecordInfo& row = rows[i];
        const auto boy = ParseEnum<eCharacterType>(row.BoyType);
        const std::optional<int> number = MinicutNumber(row.MiniCutNum);
        if (!boy || !CharacterData::IsBoy(*boy) || !number) {
            Log::Error(path + ": row " + std::to_string(i) + " (BoyType \"" + row.BoyType + "\", MiniCutNum \"" +
                       row.MiniCutNum + "\") names no boy or no number; no cell");
            continue;
        }
        GameObject* copy = PlaceCopy(*templ->gameObject(), root);
        // Numbered by cells made, not by rows, so a skipped row leaves no gap: if row 1 is bad,
        // row 2 becomes Minicut_1.
        copy->name = "Minicut_" + std::to_string(m_Units.size());
        auto* unit = copy->GetComponent<RecordEpiMinicutUnit>();
        // Compares the table's text, not the parsed number: "07" in the table does not match "7"
        // in the list.
        const bool isSeen = std::find(seen.begin(), seen.end(), row.MiniCutNum) != seen.end();
        unit->SetMiniCutObj(*boy, *number, isSeen);
        m_Units.emplace_back(unit);
    }
    // Done once after the loop, when all the cells are in place.
    if (Grid* grid = unitGrid.get()) grid->Reposition();
}

}  // namespace hl
