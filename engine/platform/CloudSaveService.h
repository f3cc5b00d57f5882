// CloudSaveService: the player's cloud account and one saved game per name, as the sign-in
// and saved-games service offers them. Every answer arrives on a later frame through the
// engine's service queue (ServiceResultQueue), never inside the call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// What the saved-games service holds at most: 3 MiB of content a snapshot; its description is
// a line of text, and its metadata is kept far under kMaxSnapshotMetaBytes.
constexpr size_t kMaxSnapshotDataBytes = 3 * 1024 * 1024;
constexpr size_t kMaxSnapshotMetaBytes = 64 * 1024;

struct CloudSnapshot {
    bool ok = false;                   // only the service's success counts
    std::string status;                // the service's status text, for log lines
    std::optional<std::vector<uint8_t>> data;  // none: the snapshot holds nothing yet
    std::string description;
};

class CloudSaveService {
public:
    virtual ~CloudSaveService() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual void SignOut() = 0;
    // Opens the snapshot of that name and reads it. Refused (not ok) while signed out.
    virtual void Load(const std::string& name, std::function<void(const CloudSnapshot&)> done) = 0;
    // Replaces the snapshot's content and description; an empty cover means none.
    virtual void Save(const std::string& name, std::vector<uint8_t> data, std::string description,
                      std::vector<uint8_t> coverPng, std::function<void(bool ok, const std::string& status)> done) = 0;
};

}  // namespace hl
