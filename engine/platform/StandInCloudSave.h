// Cloud save stand-in: snapshots as files in a folder of the data folder (or in memory
// for tests): "<name>.data", "<name>.json" (the description) and "<name>.cover.png". Sign-in is
// scripted, never an account; nothing leaves the machine, and there is no conflict handling
// between devices since there is only one. Each file is synced to the disk as it replaces the
// last, so a power cut leaves a snapshot the player made as it was or as it became.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StandInSupport.h"
#include "engine/platform/CloudSaveService.h"

namespace hl {

class StandInCloudSave final : public CloudSaveService {
public:
    // folder empty: snapshots live in memory.
    StandInCloudSave(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path folder = {});

    bool IsSignedIn() const override { return m_SignedIn; }
    void SignIn(std::function<void(bool)> done) override;
    void SignOut() override { m_SignedIn = false; }
    void Load(const std::string& name, std::function<void(const CloudSnapshot&)> done) override;
    void Save(const std::string& name, std::vector<uint8_t> data, std::string description, std::vector<uint8_t> coverPng,
              std::function<void(bool, const std::string&)> done) override;

    // Script.
    bool signInAnswer = true;
    bool failLoads = false;
    bool failSaves = false;
    // Held saves are neither written nor answered until FinishHeldSaves, which writes and
    // answers them oldest first, or newest first (a service answering out of order).
    bool holdSaves = false;
    size_t heldSaves() const { return m_Held.size(); }
    void FinishHeldSaves(bool newestFirst = false);
    // What was stored (none when the snapshot was never written). Content over
    // kMaxSnapshotDataBytes is not read: the snapshot is then refused (not ok), as the service
    // would never hand it out; metadata over kMaxSnapshotMetaBytes reads as damaged.
    std::optional<CloudSnapshot> Stored(const std::string& name) const;
    int saveCount = 0;

    // A snapshot name is used as a file name: letters, digits, '_' and '-' only.
    static bool IsValidName(const std::string& name);
    // The description in a snapshot's metadata file; empty when the file says none (or is
    // damaged: the content is still worth loading).
    static std::string DescriptionOf(const std::vector<uint8_t>& meta);

private:
    struct HeldSave {
        std::string name;
        CloudSnapshot snapshot;
        std::vector<uint8_t> cover;
        std::function<void(bool, const std::string&)> done;
    };
    void Answer(const std::string& status, std::function<void(bool, const std::string&)> done);

    std::vector<HeldSave> m_Held;
    bool Write(const std::string& name, const CloudSnapshot& snapshot, const std::vector<uint8_t>& cover);

    std::shared_ptr<ServiceResultQueue> m_Queue;
    std::filesystem::path m_Folder;
    std::map<std::string, CloudSnapshot> m_Memory;
    bool m_SignedIn = false;
};

}  // namespace hl
