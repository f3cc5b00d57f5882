// StageModel: what the story player shows at this moment, as plain values: the background,
// the figures on stage, the dialogue line and the page objects by stable name.
//
// Rules: the story logic is the only writer; the stage's components draw what it holds and
// tests read it. The page step writes the background, music and figure once a page
// (StepStage); the page objects write the line and themselves as they run. Nothing here points
// into the object tree, so a page can be checked without a window, and what was shown is keyed
// by the script file and page, never by position in memory.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

struct ScriptData;

struct StageFigure {
    CommonDefine::eCharacterType character = CommonDefine::eCharacterType::Undefine;
    std::string look;      // the figure's template path, e.g. "Prefab/CharacterPrefabs/{0}" filled
    std::string position;  // the stage slot by name
    int emotion = 0;
    std::string pose;  // a boy's pose member name
    std::string age;   // the eOldType member name
    bool forcedLook = false;  // a boy in his scripted look
    bool accessory = true;    // a boy wears his default accessory
    bool scar = false, band = false;
    friend bool operator==(const StageFigure&, const StageFigure&) = default;
};

struct StageLine {
    std::string speaker;  // localized name; empty for narration
    std::string text;     // mark-up as shown
};

struct StageModel {
    std::string scriptFile;  // the script and page the stage shows
    int page = 0;
    // The background text in force ("main" or "main,side"): the last page's that named one,
    // else the story's stored one. Kept while skipping, so the page a skip stops on shows it.
    std::string backgroundFile;
    // The page shown names a main picture of its own, so a new picture fades in.
    bool backgroundOwn = false;
    std::string background;
    std::string sideBackground;  // empty while no side picture is shown
    // Parts of the background text drawn last: the side picture changes only when this does.
    int backgroundParts = 1;
    std::string music;  // in force, as backgroundFile
    bool figureShown = false;
    std::vector<StageFigure> figures;
    StageLine line;
    // The open choice's lines as shown, and line 0's price (0: none shown).
    std::vector<std::string> choices;
    int choicePrice = 0;
    // The line shown with the hint look (-1: none) and whether the hint button is offered.
    int choiceHint = -1;
    bool choiceHintButton = false;
    // Page objects (effects, pictures) by the stable name the script gives them.
    std::map<std::string, std::string> objects;
};

// What the page step takes besides the page: the last choice picked (which part of a face or
// pose list applies) and what the page's objects decided about the figure.
struct StageCues {
    int lastSelection = 0;
    bool figureAllowed = true;
    bool scar = false, band = false;
};

// A story opened again: the background and music stored for it are in force until a page
// names its own.
void ResumeStage(StageModel& stage, const std::string& storedBackground, const std::string& storedMusic);
// The page step's write. While skipping only the background and music in force change;
// nothing is drawn.
void StepStage(StageModel& stage, const ScriptData& page, const StageCues& cues, bool isSkip);
// The page's figure, or none when its character names no member.
bool FigureOfPage(const ScriptData& page, const StageCues& cues, StageFigure& figure);
// The emotion or pose part that applies after the last choice.
int FigureEmotion(const std::string& emotionType, int lastSelection);
CommonDefine::eBoyPoseType FigurePose(const std::string& poseType, int lastSelection);
// "ON", "true" and an empty field wear the accessory; anything else does not.
bool ReadDefaultAcc(const std::string& defaultAcc);

}  // namespace hl
