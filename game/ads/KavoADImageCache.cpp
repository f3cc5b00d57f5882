// KavoADImageCache: file names, downloads, and reading cached pictures back (PNG, JPEG).
#include "game/ads/KavoADImageCache.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

#include <jpeglib.h>

#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/image/Image.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SafeFiles.h"

namespace hl {

namespace fs = std::filesystem;

namespace {

bool PlainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

struct JpegProgress {
    jpeg_progress_mgr mgr;
    const std::atomic<bool>* cancel;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// A warning (a file cut short, a bogus progression) means the file is not the picture, and
// going on may cost a pass over every pixel per scan: stop at the first.
void JpegStopAtWarning(j_common_ptr info, int level) {
    if (level < 0) JpegErrorExit(info);
}
// Called while scans are read: bounds their number, and lets the owner of the decode stop it.
void JpegWatchScans(j_common_ptr info) {
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > KavoADImageCache::kMaxJpegScans ||
        (progress->cancel && progress->cancel->load()))
        JpegErrorExit(info);
}

// Decoded straight into the kept size: libjpeg scales by n/8 while it decodes, and what is
// left over is shrunk row by row.
bool DecodeJpegInto(const std::vector<uint8_t>& bytes, Image& out, const std::atomic<bool>* cancel, int maxWidth,
                    int maxHeight) {
    jpeg_decompress_struct info{};
    JpegError err{};
    JpegProgress progress{{}, cancel};
    progress.mgr.progress_monitor = JpegWatchScans;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegStopAtWarning;
    // Held here, not in locals, so that a long jump leaves nothing behind.
    struct Rows {
        std::vector<uint8_t> row;
        std::optional<RowReducer> reducer;
    };
    auto rows = std::make_unique<Rows>();
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress.mgr;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // The size is checked before libjpeg reserves its buffers for it.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !PictureClaimFits(info.image_width, info.image_height, bytes.size())) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int width = static_cast<int>(info.image_width), height = static_cast<int>(info.image_height);
    const auto [keptWidth, keptHeight] = FitInside(width, height, maxWidth, maxHeight);
    // The least n/8 that still gives at least the kept size.
    for (unsigned n = 1; n <= 8; ++n)
        if ((static_cast<int64_t>(width) * n + 7) / 8 >= keptWidth && (static_cast<int64_t>(height) * n + 7) / 8 >= keptHeight) {
            info.scale_num = n;
            info.scale_denom = 8;
            break;
        }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const int outWidth = static_cast<int>(info.output_width), outHeight = static_cast<int>(info.output_height);
    if (outWidth == keptWidth && outHeight == keptHeight) {
        // The image is sized before any row arrives, so a failing row leaves no half-built vector.
        out = Image(outWidth, outHeight);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out.At(0, static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
    } else {
        rows->row.resize(static_cast<size_t>(outWidth) * 4);
        rows->reducer.emplace(outWidth, outHeight, std::min(keptWidth, outWidth), std::min(keptHeight, outHeight));
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rows->row.data();
            if (jpeg_read_scanlines(&info, &row, 1) == 1) rows->reducer->AddRow(row);
        }
        out = rows->reducer->Take();
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

fs::path UnreadableMark(const std::string& fileName) { return KavoADImageCache::Folder() / "unreadable" / fileName; }

// What the ad pictures of one engine share: their lane on the engine's workers, where they
// decode one at a time in the order asked, so that however many icons ask at once one
// picture's file and decoding buffers are in memory; and the decoded pictures alive with the
// room the decodes on the way may take (main thread).
struct AdPictureWork {
    std::shared_ptr<WorkerLane> lane = std::make_shared<WorkerLane>(1);
    std::vector<std::weak_ptr<const Picture>> shown;
    size_t reserved = 0;

    static std::shared_ptr<AdPictureWork> Of(Engine& engine) {
        if (auto work = engine.GetServiceShared<AdPictureWork>()) return work;
        engine.SetService(std::make_shared<AdPictureWork>());
        return engine.GetServiceShared<AdPictureWork>();
    }
    size_t Used() {
        std::erase_if(shown, [](const auto& p) { return p.expired(); });
        size_t bytes = reserved;
        for (const auto& p : shown)
            if (auto pic = p.lock()) bytes += pic->pixelBytes();
        return bytes;
    }
};

// A decode asked for: gives up its room, and cancels the decode when the step that waits on
// it is dropped (off the lane while it waits, stopped at its next scan while it runs).
struct AdPictureTicket {
    std::shared_ptr<AdPictureWork> work;
    size_t bytes = 0;
    WorkerTask<std::optional<Image>> decode;
    AdPictureTicket(std::shared_ptr<AdPictureWork> w, size_t b) : work(std::move(w)), bytes(b) { work->reserved += bytes; }
    ~AdPictureTicket() { work->reserved -= bytes; }
    AdPictureTicket(const AdPictureTicket&) = delete;
    AdPictureTicket& operator=(const AdPictureTicket&) = delete;
};

// The most a picture drawn on the target is kept at: the target's size, within the screen,
// and within what is left of the budget (shrunk to fit, shape kept).
std::pair<int, int> KeptBound(const Texture& target, AdPictureWork& work) {
    int w = std::clamp(static_cast<int>(std::ceil(target.width())), 1, kMaxKeptSide);
    int h = std::clamp(static_cast<int>(std::ceil(target.height())), 1, kMaxKeptSide);
    const size_t used = work.Used();
    const size_t left = used < KavoADImageCache::kDecodedBudget ? KavoADImageCache::kDecodedBudget - used : 0;
    const size_t wanted = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (wanted > left) {
        const double scale = std::sqrt(static_cast<double>(left) / static_cast<double>(wanted));
        w = static_cast<int>(w * scale), h = static_cast<int>(h * scale);
    }
    return {w, h};
}

}  // namespace

std::optional<Image> DecodeAdPicture(const std::vector<uint8_t>& bytes, const std::atomic<bool>* cancel, int maxWidth,
                                     int maxHeight) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() >= 4 && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
        return DecodePng(bytes, maxWidth, maxHeight);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        Image img;
        if (DecodeJpegInto(bytes, img, cancel, maxWidth, maxHeight) && !img.empty()) return img;
    }
    return std::nullopt;
}

fs::path KavoADImageCache::Folder() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->dataDir() / "cache" : fs::path("cache");
}

std::string KavoADImageCache::cachePath() { return Folder().string() + "/"; }

std::string KavoADImageCache::FileNameOf(const std::string& url) {
    std::string name = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    name = name.substr(0, name.find_first_of("?#"));
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileName) return {};
    for (char c : name)
        if (!PlainChar(c)) return {};
    return name;
}

bool KavoADImageCache::IsFullAddress(const std::string& url) {
    size_t parts = 1;
    for (char c : url)
        if (c == '/') ++parts;
    return parts > 4;
}

std::string KavoADImageCache::TypeOf(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    if (dot == std::string::npos) return {};
    std::string type = fileName.substr(dot + 1);
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

bool KavoADImageCache::IsCached(const std::string& fileName) {
    std::error_code ec;
    return !fileName.empty() && fs::is_regular_file(Folder() / fileName, ec);
}

Step KavoADImageCache::Download(std::string url, std::string fileName) {
    if (FileNameOf(fileName) != fileName || fileName.empty() || IsCached(fileName) || IsUnreadable(fileName)) co_return;
    HttpRequestPtr req = InstallHttpClient(Engine::Current()).Get(url, {.timeoutSeconds = kDownloadTimeoutSeconds, .maxBodyBytes = kMaxPictureBytes});
    if (!req) co_return;
    co_await WaitRequest(req);
    const HttpResponse& res = req->response();
    if (!res.error.empty() || res.status != 200) {
        Log::Info("STATUS=" + (res.error.empty() ? std::to_string(res.status) : res.error));
        co_return;
    }
    std::error_code ec;
    fs::path folder = Folder();
    fs::create_directories(folder, ec);
    // Written aside and renamed when whole: a cut write never looks like a cached picture.
    if (std::error_code error = ReplaceFile(folder / fileName, folder / (fileName + ".part"), res.body.data(), res.body.size()))
        Log::Error("ad picture not kept: " + fileName + " (" + error.message() + ")");
}

std::vector<uint8_t> KavoADImageCache::ReadBytes(const std::string& fileName) {
    if (FileNameOf(fileName) != fileName || fileName.empty()) return {};
    return ReadFileBytes(Folder() / fileName, static_cast<size_t>(kMaxPictureBytes)).value_or(std::vector<uint8_t>{});
}

void KavoADImageCache::Forget(const std::string& fileName) {
    if (FileNameOf(fileName) != fileName || fileName.empty()) return;
    std::error_code ec;
    if (fs::remove(Folder() / fileName, ec)) Log::Warning("ad picture unreadable, dropped from the cache: " + fileName);
    fs::create_directories(UnreadableMark(fileName).parent_path(), ec);
    // Made anew: a link planted at the mark's name is replaced, never emptied through.
    if (std::error_code written = WriteNewFile(UnreadableMark(fileName), "", 0))
        Log::Warning("ad picture's unreadable mark not kept: " + fileName + ": " + written.message());
}

bool KavoADImageCache::IsUnreadable(const std::string& fileName) {
    std::error_code ec;
    return !fileName.empty() && FileNameOf(fileName) == fileName && fs::exists(UnreadableMark(fileName), ec);
}

Step KavoADImageCache::ShowTexture(Ref<Texture> target, std::string fileName) {
    // A picture of its own, so that a later one set on the target is told apart from it.
    const PicturePtr waiting = Picture::Make(Placeholder()->image());
    if (!target) co_return;
    target->SetPicture(waiting);
    if (!IsCached(fileName)) {
        target->SetPicture(Placeholder());
        co_return;
    }
    Engine& engine = Engine::Current();
    std::shared_ptr<AdPictureWork> work = AdPictureWork::Of(engine);
    const auto [maxWidth, maxHeight] = KeptBound(*target, *work);
    // Too little left of the budget for a picture worth showing.
    if (maxWidth < kLeastKeptSide || maxHeight < kLeastKeptSide) {
        target->SetPicture(Placeholder());
        co_return;
    }
    AdPictureTicket ticket{work, static_cast<size_t>(maxWidth) * static_cast<size_t>(maxHeight) * 4};
    ticket.decode = InstallWorkers(engine).Run(
        [file = Folder() / fileName, maxWidth, maxHeight](const JobStop& stop) -> std::optional<Image> {
            auto bytes = ReadFileBytes(file, static_cast<size_t>(KavoADImageCache::kMaxPictureBytes));
            if (!bytes) return std::nullopt;
            return DecodeAdPicture(*bytes, &stop.flag(), maxWidth, maxHeight);
        },
        WorkOrder::Shown, work->lane);
    auto decoded = [&ticket] { return ticket.decode.IsDone(); };
    // Put up in a frame of its own, never inside the caller's call, however quick the decode.
    co_await NextFrame{};
    co_await WaitUntil{decoded};
    std::optional<Image>* image = ticket.decode.result();
    if (!image) {
        // Not the picture's fault as far as anyone knows: it is tried again when next shown.
        Log::Warning("ad picture not decoded: " + fileName + " (" + ticket.decode.error() + ")");
        if (target && target->picture() == waiting) target->SetPicture(Placeholder());
        co_return;
    }
    if (!*image) Forget(fileName);
    if (!target || target->picture() != waiting) co_return;
    if (!*image) {
        target->SetPicture(Placeholder());
        co_return;
    }
    PicturePtr shown = Picture::Make(std::move(**image));
    work->shown.push_back(shown);
    target->SetPicture(std::move(shown));
}

PicturePtr KavoADImageCache::GetTexture(const std::string& fileName) {
    if (!IsCached(fileName)) return Placeholder();
    if (auto img = DecodeAdPicture(ReadBytes(fileName), nullptr, kMaxKeptSide, kMaxKeptSide)) return Picture::Make(std::move(*img));
    Forget(fileName);
    return Placeholder();
}

PicturePtr KavoADImageCache::Placeholder() {
    static const PicturePtr kPlaceholder = [] {
        Image img(2, 2);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 0xd8;
            img.rgba[i + 3] = 0xff;
        }
        return Picture::Make(std::move(img));
    }();
    return kPlaceholder;
}

}  // namespace hl
