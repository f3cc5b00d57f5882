// SafeFiles: files made in the data folder without following links. A link planted at a
// name the game writes (a temporary name above all, written and then renamed) would make the
// write land on whatever it points to, outside the data folder.
//
// Rules:
// - OpenNoFollow never follows a link at the file's own name (it fails with ELOOP); links
//   among the folders above it are followed as usual.
// - WriteNewFile removes what stands at the temporary name (the link itself, never what it
//   points to, or a file a crash left) and makes the file anew with O_EXCL, so a link planted
//   between the two makes the write fail rather than land elsewhere. On failure nothing is
//   left at that name.
// - ReplaceFile writes the temporary file, then renames it over the target: a crash of the
//   program leaves the old file or the new one, and a link at the target is replaced, not
//   followed. Only with Keep::ThroughPowerCut does that hold through a power cut as well: the
//   new file is synced before the rename and its folder after, which costs a disk flush or
//   two, so it is for files that hold what the player owns or what a start needs. A failed
//   sync is a failed write, even when the new file already stands at the name.
// - WriteFaultOf tells what a failed write means for the player: no room left, or a folder
//   that cannot be written; anything else is Other.
#pragma once
#include <cstddef>
#include <filesystem>
#include <system_error>

namespace hl {

// open(2) with O_NOFOLLOW and O_CLOEXEC added; -1 with errno set when it fails.
int OpenNoFollow(const std::filesystem::path& file, int flags, unsigned mode = 0644);

// The bytes written whole to a new file at `temp`; the error when not.
std::error_code WriteNewFile(const std::filesystem::path& temp, const void* data, size_t size);

enum class Keep { ThroughCrash, ThroughPowerCut };

// WriteNewFile at `temp`, then renamed over `file`; nothing is left at `temp` either way.
std::error_code ReplaceFile(const std::filesystem::path& file, const std::filesystem::path& temp, const void* data,
                            size_t size, Keep keep = Keep::ThroughCrash);
// The same with the temporary file at "<file>.tmp".
std::error_code ReplaceFile(const std::filesystem::path& file, const void* data, size_t size,
                            Keep keep = Keep::ThroughCrash);
// Flushes to the disk what the folder lists (a file renamed or made in it); the error when not.
std::error_code SyncFolder(const std::filesystem::path& folder);

enum class WriteFault { None, NoRoom, NotWritable, Other };

WriteFault WriteFaultOf(const std::error_code& error);

}  // namespace hl
