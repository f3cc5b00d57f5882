// FolderMount: a folder of the test's own made small (a full disk) or read-only, by a mount
// in a private mount namespace of the test process, so nothing outside the test sees it.
//
// Enter the namespace first thing in the test (before any thread of the test starts: a user
// namespace, taken when the process may not mount as it is, needs a single thread); threads
// started later share it. Unmounting is lazy, so files the game still holds open do not stop it.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace hl::test {

class FolderMount {
public:
    // Moves the process into a mount namespace of its own; false, with the reason, when the
    // system allows none.
    [[nodiscard]] static bool Enter(std::string* why) {
        static int state = 0;  // 0 not tried, 1 entered, -1 refused
        static std::string reason;
        if (state == 0) state = TryEnter(&reason) ? 1 : -1;
        if (why) *why = reason;
        return state == 1;
    }

    // A tmpfs of `bytes` over `folder`: what was in it is hidden while mounted.
    static std::unique_ptr<FolderMount> Small(const std::filesystem::path& folder, uint64_t bytes) {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, SizeOption(bytes).c_str()) != 0) return nullptr;
        return std::unique_ptr<FolderMount>(new FolderMount(folder, true));
    }
    // `folder` bound onto itself, read-only until SetReadOnly(false).
    static std::unique_ptr<FolderMount> ReadOnly(const std::filesystem::path& folder) {
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return nullptr;
        auto bound = std::unique_ptr<FolderMount>(new FolderMount(folder, false));
        if (!bound->SetReadOnly(true)) return nullptr;
        return bound;
    }
    ~FolderMount() { ::umount2(m_Folder.c_str(), MNT_DETACH); }
    FolderMount(const FolderMount&) = delete;
    FolderMount& operator=(const FolderMount&) = delete;

    // A tmpfs made larger (or smaller), what it holds kept.
    [[nodiscard]] bool Resize(uint64_t bytes) {
        return m_Tmpfs && ::mount("tmpfs", m_Folder.c_str(), "tmpfs", MS_REMOUNT, SizeOption(bytes).c_str()) == 0;
    }
    [[nodiscard]] bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (m_Tmpfs ? 0 : MS_BIND) | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, m_Folder.c_str(), nullptr, flags, nullptr) == 0;
    }

private:
    FolderMount(std::filesystem::path folder, bool tmpfs) : m_Folder(std::move(folder)), m_Tmpfs(tmpfs) {}

    static std::string SizeOption(uint64_t bytes) { return "size=" + std::to_string(bytes); }

    static bool WriteProc(const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        out.close();
        return bool(out);
    }

    static bool TryEnter(std::string* why) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not allowed to mount as it is: a user namespace of its own allows it.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                *why = std::string("no mount namespace: ") + std::strerror(errno);
                return false;
            }
            if (!WriteProc("/proc/self/setgroups", "deny") || !WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
                *why = "no user namespace mapping";
                return false;
            }
        }
        // Mounts made from here on stay in this namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            *why = std::string("mounts cannot be made private: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    std::filesystem::path m_Folder;
    bool m_Tmpfs;
};

}  // namespace hl::test
