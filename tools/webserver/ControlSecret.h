// ControlSecret: the secret the local web services' control routes require. The server that
// starts makes it and keeps it in a file only its user can read; a second game of the same
// user reads it there to join, and so can the user to stop the services by hand.
//
// Rules:
// - The file is written whole under another name and renamed, never through a link, with
//   mode 0600. Its usual place, DefaultSecretFile, lies in a folder of the user's own
//   (mode 0700); a folder there that is not (another user's, a link) is refused. That folder
//   is made in the runtime folder, or else in the user's home, never in a folder such as /tmp
//   where another user could make it first and so keep the services from starting.
// - Only a regular file of the user's own, readable by no one else, is read as a secret, and
//   from its usual place only in such a folder.
// - Errors come back as false with a reason for the log.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace hl {

// "${XDG_RUNTIME_DIR:-$HOME/.cache}/heartline-UID/services-PORT.secret" (the home of the
// user's account when HOME is not an absolute path)
std::filesystem::path DefaultSecretFile(int port);
// A fresh secret: 32 random bytes, as hexadecimal.
std::string MakeControlSecret();
// The header value a control request carries: "Bearer SECRET".
std::string ControlAuthorization(const std::string& secret);
// `privateFolder`: make the file's folder when missing and require it to be the user's alone.
[[nodiscard]] bool WriteSecretFile(const std::filesystem::path& file, const std::string& secret, bool privateFolder,
                                   std::string& why);
// `privateFolder`: the file's folder too must be the user's alone.
std::optional<std::string> ReadSecretFile(const std::filesystem::path& file, bool privateFolder);
// Removes the file while it still holds this secret (a later server may have written its own).
void RemoveSecretFile(const std::filesystem::path& file, const std::string& secret);

}  // namespace hl
