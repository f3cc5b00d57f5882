// KavoADImageCache: file names, downloads, and reading cached pictures back (PNG, JPEG).
#include "game/ads/KavoADImageCache.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <thread>

#include <jpeglib.h>

#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/net/HttpClient.h"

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

bool DecodeJpegInto(const std::vector<uint8_t>& bytes, Image& out, const std::atomic<bool>* cancel) {
    jpeg_decompress_struct info{};
    JpegError err{};
    JpegProgress progress{{}, cancel};
    progress.mgr.progress_monitor = JpegWatchScans;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegStopAtWarning;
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
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The image is sized before any row arrives, so a failing row leaves no half-built vector.
    out = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.At(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

fs::path UnreadableMark(const std::string& fileName) { return KavoADImageCache::Folder() / "unreadable" / fileName; }

// One picture decoded on a thread of its own; dropping the job stops and joins it.
struct PictureDecodeJob {
    std::atomic<bool> cancel{false}, done{false};
    std::optional<Image> image;
    std::thread thread;
    ~PictureDecodeJob() {
        cancel = true;
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

std::optional<Image> DecodeAdPicture(const std::vector<uint8_t>& bytes, const std::atomic<bool>* cancel) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() >= 4 && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) return DecodePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        Image img;
        if (DecodeJpegInto(bytes, img, cancel) && !img.empty()) return img;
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
    fs::path part = folder / (fileName + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(res.body.data(), static_cast<std::streamsize>(res.body.size()));
        if (!out.flush()) {
            Log::Error("ad picture not written: " + part.string());
            out.close();
            fs::remove(part, ec);
            co_return;
        }
    }
    fs::rename(part, folder / fileName, ec);
    if (ec) {
        Log::Error("ad picture not kept: " + fileName + " (" + ec.message() + ")");
        fs::remove(part, ec);
    }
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
    std::ofstream(UnreadableMark(fileName), std::ios::binary | std::ios::trunc);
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
    auto job = std::make_shared<PictureDecodeJob>();
    job->thread = std::thread([j = job.get(), bytes = ReadBytes(fileName)] {
        j->image = DecodeAdPicture(bytes, &j->cancel);
        j->done = true;
    });
    auto decoded = [job] { return job->done.load(); };
    co_await WaitUntil{decoded};
    if (!job->image) Forget(fileName);
    if (!target || target->picture() != waiting) co_return;
    target->SetPicture(job->image ? Picture::Make(std::move(*job->image)) : Placeholder());
}

PicturePtr KavoADImageCache::GetTexture(const std::string& fileName) {
    if (!IsCached(fileName)) return Placeholder();
    if (auto img = DecodeAdPicture(ReadBytes(fileName))) return Picture::Make(std::move(*img));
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
