// Files and questions shared by the desktop stand-ins.
#include "engine/platform/StandInSupport.h"

#include "engine/storage/SafeFiles.h"

#include "engine/core/Engine.h"
#include "engine/text/Localization.h"

namespace hl::local {

bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size, Keep keep) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return !ReplaceFile(file, data, size, keep);
}

std::string BoxText(std::string_view key, std::string_view english, const std::vector<std::string>& args) {
    Engine* engine = Engine::CurrentOrNull();
    // Without a current engine or a row for the key, the English text is used.
    std::string text = engine && Localization::Of(*engine).Exists(key) ? Localization::Of(*engine).Get(key) : std::string(english);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so an argument containing its own mark,
        // such as "{0}", cannot loop forever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

QuestionButton Button(std::string_view name, std::string_view key) { return {std::string(name), BoxText(key, name)}; }

bool Asked(const AskPlayer& ask, const Question& question, bool scripted) {
    if (ask)
        if (auto answer = ask(question)) return *answer == 0;
    // Reached without an asker, or when it gave no answer.
    return scripted;
}

}  // namespace hl::local
