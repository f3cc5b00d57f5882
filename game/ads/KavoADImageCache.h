// KavoADImageCache: the house-ad pictures kept as files in the data folder's cache
// ("cache" under the data folder). A picture is downloaded while it is not cached yet (two
// screens asking while it is on its way fetch it twice; the last to end writes it), under
// the plain last part of its address, and read back as a picture (PNG or JPEG).
//
// Rules:
// - A picture is cached only when its file name is plain: the address's last part without
//   its query or fragment, made of letters, digits, ".", "_" and "-", not "." or "..", at
//   most kMaxFileName characters. Any other picture is never written and shows the
//   placeholder.
// - A download is written under a temporary name (never through a link planted there) and
//   renamed once whole, so a cut transfer never leaves a file that looks cached; only a 200
//   answer is kept. Downloads are given up
//   after kDownloadTimeoutSeconds.
// - A picture over kMaxPictureBytes is neither downloaded nor read back, and one whose
//   header claims more pixels than its bytes can hold (PictureClaimFits) does not decode.
// - GetTexture never fails: a missing or unreadable file gives the placeholder. A file that
//   does not decode is deleted and its name remembered (a mark in the "unreadable" folder
//   beside the pictures), so a broken or hostile picture is never fetched again at each start.
// - Decoding is bounded in work, not only in size: a JPEG stops at its first warning (a
//   bogus progression among them) and past kMaxJpegScans scans, each of which may go over
//   every pixel again.
// - A picture is kept no larger than it is drawn: ShowTexture decodes it to its target's size
//   (GetTexture to the screen's), shrinking while it decodes, so a large honest picture costs
//   its drawn size, not its own.
// - The decoded ad pictures alive in an engine share kDecodedBudget: a picture that would pass
//   it is kept smaller, or shows the placeholder once too little is left.
// - ShowTexture decodes beside the frame, a job of the engine's workers in the ad pictures'
//   own lane, which decodes one at a time: no picture holds up a frame and one picture's
//   decoding buffers exist at a time. Its step waits; dropping the step takes its picture off
//   the queue (or stops its decode), and the engine's end drops what is queued. A decode that
//   fails in its job (a throw) shows the placeholder, with a warning, and is tried again when
//   next shown.
// - Main thread only; downloads are steps of the component that starts them.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Step.h"
#include "engine/core/Object.h"
#include "engine/image/RowReducer.h"
#include "engine/render/Picture.h"
#include "engine/ui/Texture.h"

namespace hl {

class KavoADImageCache {
public:
    static constexpr size_t kMaxFileName = 128;
    static constexpr double kDownloadTimeoutSeconds = 10;
    // The largest ad picture taken, downloaded or read back: an ad is one screen (720 x 1280)
    // as a PNG, JPEG or a GIF of a few seconds, some hundreds of KiB; a longer answer is not one.
    static constexpr int64_t kMaxPictureBytes = 8 * 1024 * 1024;
    // A progressive JPEG of three colours takes about ten scans; each scan costs a pass over
    // the whole picture, so a file repeating one could keep the decoder busy for minutes.
    static constexpr int kMaxJpegScans = 64;
    // Every ad picture on show at once at its drawn size (three popups, the exit popup's
    // pictures, the icons) takes about 20 MiB.
    static constexpr size_t kDecodedBudget = size_t{32} << 20;
    // A side under this is not worth decoding: the placeholder shows instead.
    static constexpr int kLeastKeptSide = 8;

    // The cache folder of the running engine's data folder.
    static std::filesystem::path Folder();
    // The cache folder followed by "/".
    static std::string cachePath();
    // The plain file name of an address, or empty when it is not plain.
    static std::string FileNameOf(const std::string& url);
    // Whether an address is long enough to be fetched: more than 4 parts split at "/".
    static bool IsFullAddress(const std::string& url);
    // The text after the last "." of a file name, in lower case ("promo.v2.gif" -> "gif").
    static std::string TypeOf(const std::string& fileName);
    static bool IsCached(const std::string& fileName);

    // The download step: nothing when the file is cached or the name is not plain.
    static Step Download(std::string url, std::string fileName);
    // The cached file read as a picture, else the placeholder.
    static PicturePtr GetTexture(const std::string& fileName);
    // All bytes of a cached file; empty when missing or over kMaxPictureBytes.
    static std::vector<uint8_t> ReadBytes(const std::string& fileName);
    // Deletes a cached file that turned out unreadable and remembers it as such.
    static void Forget(const std::string& fileName);
    // Whether a picture of that name was found unreadable once: it is not fetched again.
    static bool IsUnreadable(const std::string& fileName);
    // Shows the cached picture on the target once decoded off the main thread; a waiting
    // placeholder until then, the placeholder when it is missing or does not decode. A later
    // picture set on the target wins over this one.
    static Step ShowTexture(Ref<Texture> target, std::string fileName);
    static PicturePtr Placeholder();

    // Every address a picture was asked for, in order.
    std::vector<std::string> requested;
};

// PNG or JPEG bytes (told apart by their signature) as an RGBA image kept inside
// maxWidth x maxHeight (FitInside). A JPEG stops early, giving nothing, once cancel is set.
std::optional<Image> DecodeAdPicture(const std::vector<uint8_t>& bytes, const std::atomic<bool>* cancel = nullptr,
                                     int maxWidth = kMaxKeptSide, int maxHeight = kMaxKeptSide);

}  // namespace hl
