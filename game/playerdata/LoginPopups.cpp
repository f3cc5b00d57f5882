// LoginPopups: what each login popup shows when it opens.
#include "game/playerdata/LoginPopups.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "engine/core/Engine.h"
#include "engine/text/TextMarkup.h"
#include "game/playerdata/LoginManager.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

void LoginPop::Start() {
    for (size_t i = 0; i < cloudBtns.size(); ++i)
        if (cloudBtns[i]) cloudBtns[i]->SetActive(i == static_cast<size_t>(eCloudType::googleCloud));
}

void GuestLoginPop::OnEnable() {
    if (m_iCloudButton) m_iCloudButton->SetActive(false);
    if (m_GoogleButton) m_GoogleButton->SetActive(true);
}

void SaveDataChoicePop::OnEnable() {
    if (!saveDataInfoLabel) return;
    const std::string date = loginManager ? loginManager->lastSaveDataDate() : std::string();
    // A snapshot without a save time of ours still reads as a sentence.
    const std::string shown = date.empty() ? LocalizeText(kNoTimeKey) : EscapeMarkup(date);
    saveDataInfoLabel->SetText(SaveText::Format(LocalizeText(m_MessageKey), {shown}));
}

}  // namespace hl
