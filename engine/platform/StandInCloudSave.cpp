// Cloud save stand-in.
#include "engine/platform/StandInCloudSave.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/FileBytes.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace hl {

StandInCloudSave::StandInCloudSave(std::shared_ptr<ServiceResultQueue> queue, std::filesystem::path folder)
    : m_Queue(std::move(queue)), m_Folder(std::move(folder)) {}

// The name becomes part of a file name in the folder, so dots, slashes and spaces are refused:
// "slot_1" passes, "../slot" does not. The same rule holds in memory, so tests meet it too.
bool StandInCloudSave::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

void StandInCloudSave::SignIn(std::function<void(bool)> done) {
    // The answer is fixed at the call, but m_SignedIn changes only when the queue delivers it: a
    // Load made right after SignIn, in the same frame, still sees the old state.
    bool answer = signInAnswer;
    m_Queue->Post([this, answer, done = std::move(done)] {
        m_SignedIn = answer;
        if (done) done(answer);
    });
}

std::optional<CloudSnapshot> StandInCloudSave::Stored(const std::string& name) const {
    if (!IsValidName(name)) return std::nullopt;
    if (m_Folder.empty()) {
        auto it = m_Memory.find(name);
        if (it == m_Memory.end()) return std::nullopt;
        return it->second;
    }
    // Sizes are checked before anything is read: a file no service would hold is refused.
    auto meta = ReadFileBytes(m_Folder / (name + ".json"), kMaxSnapshotMetaBytes);
    std::error_code ec;
    // A description file that exists but was not read still counts as a snapshot, with an empty
    // description; only a missing one means that nothing is stored.
    if (!meta && !std::filesystem::exists(m_Folder / (name + ".json"), ec)) return std::nullopt;
    CloudSnapshot snap;
    snap.ok = true;
    snap.status = "Success";
    if (meta) snap.description = DescriptionOf(*meta);  // an oversized one reads as damaged
    const std::filesystem::path data = m_Folder / (name + ".data");
    // When the size cannot be had, ec is set and the size check is passed over, leaving the read
    // below to settle what the data is.
    const uintmax_t dataBytes = std::filesystem::file_size(data, ec);
    if (!ec && dataBytes > kMaxSnapshotDataBytes) {
        snap.ok = false;
        snap.status = "snapshot too large: " + std::to_string(dataBytes) + " bytes";
        snap.description.clear();
        return snap;
    }
    snap.data = ReadFileBytes(data, kMaxSnapshotDataBytes);
    return snap;
}

std::string StandInCloudSave::DescriptionOf(const std::vector<uint8_t>& meta) {
    // One object with one text member: anything nested deeper is no metadata of ours.
    constexpr size_t kMaxMetaNesting = 8;
    const std::string_view text(reinterpret_cast<const char*>(meta.data()), meta.size());
    // Checked before parsing, so that deeply nested text never reaches the parser.
    if (!JsonNestingWithin(text, kMaxMetaNesting)) return {};
    // With exceptions off, bad JSON yields a discarded value, which is not an object and so ends
    // in the empty description below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("description") && j["description"].is_string())
        return j["description"].get<std::string>();
    return {};
}

// The snapshot's data must hold a value, as Save ensures, because it is dereferenced unchecked. In
// memory the cover is not kept.
bool StandInCloudSave::Write(const std::string& name, const CloudSnapshot& snapshot, const std::vector<uint8_t>& cover) {
    if (m_Folder.empty()) {
        m_Memory[name] = snapshot;
        return true;
    }
    // Content first, then the description: a snapshot is listed only once its content is there.
    const auto& data = *snapshot.data;
    // Each failed step returns before the next, so a new snapshot whose content or cover fails
    // gets no description file, and Stored does not find it.
    if (!local::WriteFileAtomically(m_Folder / (name + ".data"), data.data(), data.size(), Keep::ThroughPowerCut)) return false;
    if (!cover.empty() && !local::WriteFileAtomically(m_Folder / (name + ".cover.png"), cover.data(), cover.size(), Keep::ThroughPowerCut)) return false;
    std::string meta = nlohmann::json{{"description", snapshot.description}}.dump();
    return local::WriteFileAtomically(m_Folder / (name + ".json"), meta.data(), meta.size(), Keep::ThroughPowerCut);
}

// The result is settled at the call and only delivered later, so a Save made in between does not
// show in it. The order of the checks decides which status is reported when several apply.
void StandInCloudSave::Load(const std::string& name, std::function<void(const CloudSnapshot&)> done) {
    CloudSnapshot result;
    if (!m_SignedIn) {
        result.status = "not signed in";
    } else if (!IsValidName(name)) {
        result.status = "invalid snapshot name";
    } else if (failLoads) {
        result.status = "service error";
    } else if (auto stored = Stored(name)) {
        // This may itself be a refusal: Stored returns a snapshot with ok false when the data is
        // too large.
        result = *stored;
    } else {
        result.ok = true;  // opened, nothing in it yet
        result.status = "Success";
    }
    m_Queue->Post([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void StandInCloudSave::Save(const std::string& name, std::vector<uint8_t> data, std::string description,
                          std::vector<uint8_t> coverPng, std::function<void(bool, const std::string&)> done) {
    std::string status = "Success";
    if (!m_SignedIn) status = "not signed in";
    else if (!IsValidName(name)) status = "invalid snapshot name";
    else if (failSaves) status = "service error";
    else {
        CloudSnapshot snap;
        snap.ok = true;
        snap.status = "Success";
        snap.data = std::move(data);
        snap.description = std::move(description);
        // A held save has already passed the checks above, which are not repeated when it is
        // finished. Its caller hears nothing until FinishHeldSaves runs.
        if (holdSaves) {
            m_Held.push_back({name, std::move(snap), std::move(coverPng), std::move(done)});
            return;
        }
        if (Write(name, snap, coverPng)) ++saveCount;
        else status = "write failed";
    }
    Answer(status, std::move(done));
}

void StandInCloudSave::Answer(const std::string& status, std::function<void(bool, const std::string&)> done) {
    m_Queue->Post([status, done = std::move(done)] {
        // Success is told by the status text itself, so a successful path must pass exactly
        // "Success".
        if (done) done(status == "Success", status);
    });
}

// Lets a test finish saves out of order. With A and then B held for one name, newestFirst writes B
// and then A, so A is what stays stored. The answers are posted in the order of writing.
void StandInCloudSave::FinishHeldSaves(bool newestFirst) {
    std::vector<HeldSave> held = std::move(m_Held);
    // A moved-from vector has no promised content, so it is emptied explicitly. holdSaves is left
    // alone: while it is set, later saves are held again.
    m_Held.clear();
    if (newestFirst) std::reverse(held.begin(), held.end());
    for (auto& h : held) {
        std::string status = "Success";
        if (Write(h.name, h.snapshot, h.cover)) ++saveCount;
        else status = "write failed";
        Answer(status, std::move(h.done));
    }
}

}  // namespace hl
