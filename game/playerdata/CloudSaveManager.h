// CloudSaveManager: the game's client of the cloud sign-in and its one saved game
// "KavoGamesSaveFile", which holds the save store's aggregate text as UTF-16LE bytes with the
// local time of the upload as its description.
//
// Rules:
// - Reaches the engine's CloudSaveService; without one, the player is never signed in and
//   every call does nothing but log.
// - Answers come back on a later frame; results are raised through the static events, which
//   skip subscribers that have been destroyed.
// - Uploads and downloads are skipped while signed out; an upload that cannot open the
//   snapshot, or whose commit fails, is told to the player and sent again (the newest text)
//   after kRetrySeconds, or sooner by the next SaveCloud. One upload is on its way at a
//   time; saves made meanwhile are sent as one, with the newest text, when it is answered.
//   An upload always sends the newest text saved when it starts.
//   Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/Picture.h"
#include "game/framework/vocabulary/Event.h"
#include "game/framework/root/Singleton.h"

namespace hl {

class CloudSaveService;

class CloudSaveManager : public Singleton<CloudSaveManager> {
public:
    static constexpr const char* DATA_NAME = "KavoGamesSaveFile";
    // The longest snapshot read back: the cloud service keeps at most 3 MiB of data per
    // snapshot, so a longer one is not a save of this game. It fails the load, and nothing
    // of it is decoded or kept.
    static constexpr size_t kMaxCloudTextBytes = 3 * 1024 * 1024;
    // How long after a failed upload the newest save is sent again.
    static constexpr double kRetrySeconds = 30;

    PicturePtr TextureIcon;
    std::string tempData;
    std::string tempDescription;

    static inline Event<bool> ActionLogin;
    static inline Event<const std::string&, const std::string&, int64_t> ActionGameLoadSuccess;
    static inline Event<> ActionGameLoadFail;
    static inline Event<> ActionGameLoadEmpty;

    bool IsLogin() const;
    void Login();
    void Logout();
    void Save(const std::string& saveData);
    void Load();

    // The text as UTF-16 code units, low byte first, no mark, no terminator.
    static std::vector<uint8_t> EncodeText(const std::string& utf8);
    // The reverse; an odd last byte gives a unit whose high byte is zero.
    static std::string DecodeText(const std::vector<uint8_t>& bytes);
    // "MM/dd/yyyy H:mm:ss"
    static std::string DescriptionOf(DateTime t);
    // Whether a snapshot's description is one the game writes (DescriptionOf some time); any
    // other text came from elsewhere and is not shown.
    static bool IsDescription(std::string_view text);

private:
    Step SaveAtEndOfFrame();
    // A failed upload: the player is told (once until one goes through) and the newest text
    // is sent again after kRetrySeconds.
    void UploadFailed(const std::string& status);
    Step SendAgain();
    void OpenSavedGame();
    static CloudSaveService* Service();

    bool m_Uploading = false;
    bool m_UploadWaiting = false;
    bool m_ToldFailure = false;
    uint64_t m_SavesMade = 0;  // Save calls that reached the service
    uint64_t m_SavesSent = 0;  // the value of m_SavesMade when the last upload started
};

}  // namespace hl
