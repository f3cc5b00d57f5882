// Makes a data folder's save store refuse writes, as a full disk would, and take them again.
#pragma once
#include <filesystem>

namespace hl::test {

// Every insert and update of the store's table fails from now on, for every open connection.
[[nodiscard]] bool RefuseWrites(const std::filesystem::path& dataDir);
// Undoes RefuseWrites.
[[nodiscard]] bool AllowWrites(const std::filesystem::path& dataDir);

}  // namespace hl::test
