// StageModel: what the story player shows at this moment, as plain values: the background,
// the figures on stage, the dialogue line and the page objects by stable name.
//
// Rules: the story logic is the only writer; drawing and tests only read it. Nothing here
// points into the object tree, so a page can be checked without a window, and what was shown
// is keyed by the script file and page, never by position in memory.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

struct StageFigure {
    CommonDefine::eCharacterType character = CommonDefine::eCharacterType::Undefine;
    std::string look;      // the figure's template path, e.g. "Prefab/CharacterPrefabs/{0}" filled
    std::string position;  // the stage slot by name
    int emotion = 0;
    std::string pose;  // a boy's pose member name
    std::string age;   // the eOldType member name
    bool forcedLook = false;  // a boy in his scripted look
    bool scar = false, band = false;
};

struct StageLine {
    std::string speaker;  // localized name; empty for narration
    std::string text;     // mark-up as shown
};

struct StageModel {
    std::string scriptFile;  // the script and page the stage shows
    int page = 0;
    std::string background;
    std::string sideBackground;  // empty while no side picture is shown
    std::string music;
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

}  // namespace hl
