// CloudSaveManager: sign-in, upload and download of the cloud snapshot.
#include "game/playerdata/CloudSaveManager.h"

#include <date/date.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/CloudSaveService.h"
#include "engine/text/Utf8.h"
#include "game/framework/vocabulary/DateText.h"
#include "game/playerdata/DataManager.h"

namespace hl {

// Looked up at each use and null when the engine has no such service, so every caller tests it.
// The sign-in and upload callbacks ask again as well, because the answer may come much later than
// the call.
CloudSaveService* CloudSaveManager::Service() { return Engine::Current().GetService<CloudSaveService>(); }

bool CloudSaveManager::IsLogin() const {
    Log::Info("IsLogin");
    CloudSaveService* s = Service();
    return s && s->IsSignedIn();
}

void CloudSaveManager::Login() {
    Log::Info("Login");
    CloudSaveService* s = Service();
    if (!s) {
        Log::Info("Login Faild : False");
        // Without a service the answer is given at once, so whoever waits on ActionLogin still
        // hears back.
        ActionLogin.Raise(false);
        return;
    }
    s->SignIn([](bool success) {
        CloudSaveService* now = Service();
        const bool signedIn = now && now->IsSignedIn();
        Log::Info(std::string(success ? "Login success : " : "Login Faild : ") + (signedIn ? "True" : "False"));
        // Listeners get the result of this sign-in attempt; the state read from the service goes
        // into the log only.
        ActionLogin.Raise(success);
    });
}

void CloudSaveManager::Logout() {
    Log::Info("Logout");
    if (CloudSaveService* s = Service(); s && s->IsSignedIn()) s->SignOut();
}

// Does no upload itself. It keeps the text, counts the save and lets a step send it at the end of
// the frame, so several saves in one frame cost one upload. Without a signed-in service the text
// is not kept.
void CloudSaveManager::Save(const std::string& saveData) {
    Log::Info("Save DataLength : " + std::to_string(saveData.size()));
    CloudSaveService* s = Service();
    if (!s || !s->IsSignedIn()) return;
    // The text is kept now, so whichever upload starts next sends the newest save.
    tempData = saveData;
    ++m_SavesMade;
    StartStep(SaveAtEndOfFrame());
}

Step CloudSaveManager::SaveAtEndOfFrame() {
    co_await EndOfFrame{};
    // Two saves in one frame start two steps with m_SavesMade at 2. The first step uploads and
    // sets m_SavesSent to 2, so the second finds them equal and stops.
    if (m_SavesSent == m_SavesMade) co_return;  // an earlier step of this frame sent it
    // One upload at a time: answers may come back in any order, so a second one in flight
    // could land after a newer one. The next upload starts from the answer, with the latest text.
    if (m_Uploading) {
        m_UploadWaiting = true;
        co_return;
    }
    OpenSavedGame();
}

void CloudSaveManager::OpenSavedGame() {
    CloudSaveService* s = Service();
    if (!s) return;
    std::vector<uint8_t> cover;
    // The cover is optional: without an icon, or when encoding fails, the snapshot goes up with an
    // empty one.
    if (TextureIcon && !EncodePng(TextureIcon->Pixels(), cover)) cover.clear();
    // All three are set before the service is called, so an answer finds them in place. A save
    // made during the upload raises m_SavesMade above m_SavesSent, which tells the answer that
    // newer text is waiting.
    m_Uploading = true;
    m_UploadWaiting = false;
    m_SavesSent = m_SavesMade;
    s->Save(DATA_NAME, EncodeText(tempData), DescriptionOf(Engine::Current().wallClock().Now()), std::move(cover),
            [self = Ref<CloudSaveManager>(this)](bool ok, const std::string& status) {
                // A written snapshot is news, not a fault; any other commit status is worth a warning.
                if (ok) Log::Write(status == "Success" ? LogLevel::Info : LogLevel::Warning, "OnSavedGameWritten : " + status);
                if (!self) return;
                self->m_Uploading = false;
                if (ok) self->m_ToldFailure = false;
                else self->UploadFailed(status);
                CloudSaveService* now = Service();
                // A new upload starts only if a step asked for one, there is a save not yet sent,
                // and the player is still signed in.
                if (self->m_UploadWaiting && self->m_SavesSent != self->m_SavesMade && now && now->IsSignedIn())
                    self->OpenSavedGame();
            });
    if (auto* data = DataManager::Find()) data->WriteLocal(DataManager::LOGIN_TYPE, CommonDefine::eLoginType::CloudLogin);
}

// Plans another try after each failed upload, but tells the player only about the first in a row.
// Three failures give three log lines and one message; the next upload that succeeds sets
// m_ToldFailure back.
void CloudSaveManager::UploadFailed(const std::string& status) {
    Log::Warning("CloudSaveManager: the upload failed (" + status + "); the newest save is sent again");
    // Told once until an upload goes through: the save is still on the device.
    if (!m_ToldFailure) {
        m_ToldFailure = true;
        if (DataManager* data = DataManager::Find()) data->Tell("CLOUD_SAVE_FAILED");
    }
    StartStep(SendAgain());
}

Step CloudSaveManager::SendAgain() {
    co_await WaitSeconds{kRetrySeconds};
    // Checked after the wait, as the player may have signed out or another upload may have started
    // meanwhile.
    CloudSaveService* s = Service();
    // A save made meanwhile went up already, or is on its way.
    if (m_Uploading || !s || !s->IsSignedIn()) co_return;
    ++m_SavesMade;
    OpenSavedGame();
}

// Raises one of three actions when the service answers: fail, empty or success. Without a
// signed-in service it returns and raises none of them.
void CloudSaveManager::Load() {
    Log::Info("Loading saved games..");
    CloudSaveService* s = Service();
    if (!s || !s->IsSignedIn()) return;
    s->Load(DATA_NAME, [self = Ref<CloudSaveManager>(this)](const CloudSnapshot& snap) {
        if (!snap.ok) {
            Log::Warning("Error opening Saved Game " + snap.status);
            ActionGameLoadFail.Raise();
            return;
        }
        // The size is tested before DecodeText, which would build further buffers from the data.
        if (snap.data && snap.data->size() > kMaxCloudTextBytes) {
            Log::Warning("Error opening Saved Game: " + std::to_string(snap.data->size()) + " bytes, too large");
            ActionGameLoadFail.Raise();
            return;
        }
        if (self) self->tempDescription = snap.description;
        if (!snap.data || snap.data->empty()) {
            ActionGameLoadEmpty.Raise();
            return;
        }
        ActionGameLoadSuccess.Raise(DecodeText(*snap.data), snap.description, 0);
    });
}

// Writes UTF-16 with the low byte first and no byte order mark, so "A" becomes 41 00. Code points
// from 0x10000 up take two units: 0x1F600 less 0x10000 is 0xF600, which gives D83D and DE00.
std::vector<uint8_t> CloudSaveManager::EncodeText(const std::string& utf8) {
    std::vector<uint8_t> out;
    out.reserve(utf8.size() * 2);
    auto unit = [&out](uint32_t u) {
        out.push_back(static_cast<uint8_t>(u & 0xff));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3ff));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string CloudSaveManager::DecodeText(const std::vector<uint8_t>& bytes) {
    // Rounding up gives an odd last byte a unit of its own, with zero as its high half.
    std::vector<uint32_t> units((bytes.size() + 1) / 2);
    for (size_t i = 0; i < bytes.size(); ++i) units[i / 2] |= uint32_t{bytes[i]} << (i % 2 ? 8 : 0);
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // Undoes the split made in EncodeText: D83D and DE00 give 0x10000 + 0xF400 + 0x200,
            // which is 0x1F600. The ++i also steps over the second unit, so it is not read again
            // as a lone one.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (u >= 0xD800 && u < 0xE000) {
            AppendUtf8(out, 0xFFFD);  // a lone surrogate has no UTF-8 form
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// Month, day, minutes and seconds get two digits, but the hour is not padded: five past nine reads
// 9:05:00. IsDescription relies on this exact form.
std::string CloudSaveManager::DescriptionOf(DateTime t) {
    auto secs = std::chrono::floor<std::chrono::seconds>(t);
    auto day = std::chrono::floor<date::days>(secs);
    date::year_month_day ymd{day};
    date::hh_mm_ss<std::chrono::seconds> hms{secs - day};
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(static_cast<unsigned>(ymd.month())) + "/" + two(static_cast<unsigned>(ymd.day())) + "/" +
           std::to_string(static_cast<int>(ymd.year())) + " " + std::to_string(hms.hours().count()) + ":" +
           two(hms.minutes().count()) + ":" + two(hms.seconds().count());
}

bool CloudSaveManager::IsDescription(std::string_view text) {
    // The longest the game writes: "12/31/9999 23:59:59".
    if (text.size() > 19) return false;
    const auto t = ParseDateText(text);
    // Parsing and writing the text again must give the same text, so other spellings of a valid
    // time, such as an hour written 09, are refused.
    return t && DescriptionOf(*t) == text;
}

}  // namespace hl
