// AlbumChapterInfo: one chapter of the album table. Both albums stand in one table, in an
// order whose requirements never decrease (the decoration bar walks it row by row). All
// members are text, as the table holds them.
#pragma once
#include <string>
#include <vector>

#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/RowMembers.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"

namespace hl {

struct AlbumChapterInfo {
    static constexpr const char* CHAPTER_DATA_FILE_PATH = "Datas/{0}/AlbumChapterInfoData";

    std::string AlbumType;             // an eAlbumType member name
    std::string ChapterTitle;          // shown as written
    std::string DecoRequire;           // decoration share in percent from which it opens
    std::string DefaultShowCharacter;  // comma-joined eCharacterType names whose story is free
    std::string ChapterNum;            // number within its album

    static const RowMembers<AlbumChapterInfo>& RecordMembers() {
        static const auto type = RowMembers<AlbumChapterInfo>("AlbumChapterInfo")
                                     .Field("AlbumType", &AlbumChapterInfo::AlbumType)
                                     .Field("ChapterTitle", &AlbumChapterInfo::ChapterTitle)
                                     .Field("DecoRequire", &AlbumChapterInfo::DecoRequire)
                                     .Field("DefaultShowCharacter", &AlbumChapterInfo::DefaultShowCharacter)
                                     .Field("ChapterNum", &AlbumChapterInfo::ChapterNum);
        return type;
    }

    // The table of the game language's folder, both albums, in table order; read anew on each call.
    static std::vector<AlbumChapterInfo> ReadTable() {
        return XmlParser::Read<AlbumChapterInfo>(
            SaveText::Format(CHAPTER_DATA_FILE_PATH, {Global_Base::GetLanguageFileString_B()}));
    }
};

}  // namespace hl
