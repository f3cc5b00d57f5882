// JoinOutcome: what `hl_webserver --join PORT` found on the port, as its exit status and as
// the one line it prints for scripts/webserver ("another-folder" is followed by that folder).
#pragma once

namespace hl {

enum class JoinOutcome : int {
    Joined = 0,         // the services there serve this game too
    AnotherFolder = 3,  // the local web services of another content folder
    Ending = 4,         // this folder's services, already ending: start new ones
    NotOurs = 5,        // no local web services of this user there
};

constexpr const char* JoinWord(JoinOutcome outcome) {
    switch (outcome) {
        case JoinOutcome::Joined: return "joined";
        case JoinOutcome::AnotherFolder: return "another-folder";
        case JoinOutcome::Ending: return "ending";
        case JoinOutcome::NotOurs: return "not-ours";
    }
    return "not-ours";
}

}  // namespace hl
