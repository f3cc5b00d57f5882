// Files and questions shared by the desktop stand-ins.
#include "engine/platform/StandInSupport.h"

#include "engine/storage/SafeFiles.h"

namespace hl::local {

bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += ".tmp";
    return !ReplaceFile(file, temp, data, size);
}

bool Asked(const AskPlayer& ask, const std::string& title, const std::string& message,
           const std::vector<std::string>& buttons, bool scripted) {
    if (ask)
        if (auto answer = ask(title, message, buttons)) return *answer == 0;
    return scripted;
}

}  // namespace hl::local
