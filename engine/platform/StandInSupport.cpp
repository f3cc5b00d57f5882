// Files and questions shared by the desktop stand-ins.
#include "engine/platform/StandInSupport.h"

#include <fstream>

namespace hl::local {

bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

bool Asked(const AskPlayer& ask, const std::string& title, const std::string& message,
           const std::vector<std::string>& buttons, bool scripted) {
    if (ask)
        if (auto answer = ask(title, message, buttons)) return *answer == 0;
    return scripted;
}

}  // namespace hl::local
