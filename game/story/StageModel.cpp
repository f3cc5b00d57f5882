// StageModel: the page step's write of the background, music and figure.
#include "game/story/StageModel.h"

#include "engine/core/Log.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/CharacterData.h"
#include "game/story/ScriptData.h"
#include "game/story/StoryDataManager.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eOldType = CommonDefine::eOldType;
using eBoyPoseType = CommonDefine::eBoyPoseType;

// The main picture, and the side picture as it changes only with the number of parts: going
// from one part to two loads it, going back takes it away, a new side part alone keeps the old.
void StepBackground(StageModel& stage) {
    const auto parts = SplitParts(stage.backgroundFile);
    stage.background = parts[0];
    const int count = static_cast<int>(parts.size());
    if (count == stage.backgroundParts) return;
    if (stage.backgroundParts < count) stage.sideBackground = parts.size() > 1 ? parts[1] : "";
    else stage.sideBackground.clear();
    stage.backgroundParts = count;
}
}  // namespace

void ResumeStage(StageModel& stage, const std::string& storedBackground, const std::string& storedMusic) {
    stage.backgroundFile = storedBackground;
    stage.music = storedMusic;
}

int FigureEmotion(const std::string& emotionType, int lastSelection) {
    return SaveText::ToInt(PartByLastSelection(emotionType, lastSelection, "EmotionType"));
}

eBoyPoseType FigurePose(const std::string& poseType, int lastSelection) {
    return ParseMember<eBoyPoseType>(PartByLastSelection(poseType, lastSelection, "PoseType")).value_or(eBoyPoseType::Pose_0);
}

namespace {
void SwapAccessoryWord(std::string& text, std::string_view word, std::string_view by) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}
}  // namespace

bool ReadDefaultAcc(const std::string& defaultAcc) {
    if (defaultAcc.empty()) return true;
    // The switch words are swapped wherever they stand (upper case only), then the text reads
    // as any other boolean of the game: any case, blanks ignored; any other text is off.
    std::string text = defaultAcc;
    SwapAccessoryWord(text, "ON", "true");
    SwapAccessoryWord(text, "OFF", "false");
    return SaveText::ToBool(text);
}

bool FigureOfPage(const ScriptData& page, const StageCues& cues, StageFigure& figure) {
    const auto character = ParseMember<eCharacterType>(page.CharacterType);
    if (!character) {
        Log::Warning("Story figure: no character " + page.CharacterType);
        return false;
    }
    figure = {};
    figure.character = *character;
    figure.look = SaveText::Format(CharacterData::CHARACTER_PREFAB_PATH, {EnumName(*character)});
    figure.position = "center";
    figure.emotion = page.EmotionType.empty() ? 0 : FigureEmotion(page.EmotionType, cues.lastSelection);
    const eOldType age =
        page.LookType.empty() ? eOldType::Default : ParseMember<eOldType>(page.LookType).value_or(eOldType::Default);
    figure.age = EnumName(age);
    const int value = EnumValue(*character);
    if (value < EnumValue(eCharacterType::boy_1) || value > EnumValue(eCharacterType::boy_6)) return true;
    const eBoyPoseType pose = page.PoseType.empty() ? eBoyPoseType::Pose_0 : FigurePose(page.PoseType, cues.lastSelection);
    figure.pose = EnumName(pose);
    figure.accessory = ReadDefaultAcc(page.DefaultAcc);
    // A scripted look is worn as it is, without the page's scar or band.
    figure.forcedLook = page.CurStoryObjType.find("ForceChangeLookBoy") != std::string::npos;
    if (!figure.forcedLook) {
        figure.scar = cues.scar;
        figure.band = cues.band;
    }
    return true;
}

void StepStage(StageModel& stage, const ScriptData& page, const StageCues& cues, bool isSkip) {
    if (!page.BGFileName.empty()) stage.backgroundFile = page.BGFileName;
    if (!page.BGMFileName.empty()) stage.music = page.BGMFileName;
    if (isSkip) return;
    stage.backgroundOwn = !SplitParts(page.BGFileName)[0].empty();
    StepBackground(stage);
    stage.figureShown = cues.figureAllowed && !page.CharacterType.empty();
    stage.figures.clear();
    if (StageFigure figure; stage.figureShown && FigureOfPage(page, cues, figure)) stage.figures.push_back(figure);
}

}  // namespace hl
