// The first start's download of every bundle from the local web services, with the frames run
// in real time (60 a second, as the app runs them): right away, with the workers limited to
// four, and with every answer held back two seconds. Counters: the seconds until the last
// bundle is registered, the frames run, the process's processor seconds over the download
// ("cpu") and those of the checks' jobs ("check cpu").
//
// Beside it, its anchors on the same files: curl alone fetching the bundles four at a time
// from the same services, and libpng alone reading every picture of them once, as a plain
// reader does (whole, into RGBA, with every check it makes), on one thread.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <png.h>
#include <zip.h>

#include <chrono>
#include <csetjmp>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Component.h"
#include "engine/core/Workers.h"
#include "engine/net/HttpClient.h"
#include "game/framework/bundles/BundleManager.h"
#include "game/framework/root/GameBase.h"
#include "tests/support/SceneReady.h"
#include "tests/support/ServedGame.h"

namespace {

using namespace hl;
namespace fs = std::filesystem;

class DownloadHost : public ComponentT<DownloadHost> {};

const fs::path kBundleDir = fs::path(HL_BINARY_DIR) / "bundles" / "Pellwick2_Global" / "AOS";

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

LocalServer MakeServer() { return LocalServer{LocalServerConfig{.contentDir = test::SourceContentDir(), .bundleDir = kBundleDir}}; }

// Frames at 60 a second, as the app runs them, for that long.
long RunInRealTime(test::TestGame& game, double seconds, const std::function<bool()>& until = {}) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    long frames = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds) && (!until || !until())) {
        next += std::chrono::microseconds(1'000'000 / 60);
        std::this_thread::sleep_until(next);
        game.RunFrames(1);
        ++frames;
    }
    return frames;
}

// threads: the workers the checks may take, 0 for the machine's cores.
void BM_FirstDownload(benchmark::State& state, const char* failure, unsigned threads) {
    for (auto _ : state) {
        test::TempDir data;
        LocalServer server = MakeServer();
        if (!server.Start() || (*failure && !server.SetFailure(LocalServer::kBundles, *ParseRouteFailure(failure)))) {
            state.SkipWithError("the local services did not start");
            return;
        }
        auto game = test::BootServedGame(server, data.path());
        InstallBundleCache(game->engine());
        if (!test::ReachServedScene(*game, "Scene_Permission", 30, 0)) {
            state.SkipWithError("the game did not start");
            return;
        }
        // The start's own requests (the ad list's pictures) end first: a player reaches the
        // download some taps later. Otherwise the download queues behind them, by a second or
        // not, as the boot falls. Each connection carries one request, so none lingers after.
        auto* curl = dynamic_cast<CurlHttpClient*>(game->engine().GetService<HttpClient>());
        if (!curl || !game->RunUntil([&] { return curl->ActiveCount() == 0; }, 30, 20)) {
            state.SkipWithError("the start's requests did not end");
            return;
        }
        Workers& workers = InstallWorkers(game->engine(), threads);
        auto logic = std::make_shared<BundleManager::BundleLogic>();
        auto* host = GameBase::FindInstance()->gameObject()->AddComponent<DownloadHost>();
        using Clock = std::chrono::steady_clock;
        const double cpuBefore = ProcessSeconds();
        const auto start = Clock::now();
        StepHandle load = host->StartStep(logic->LoadBundles());
        const long frames = RunInRealTime(*game, 300, [&] { return !load.IsRunning(); });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = ProcessSeconds() - cpuBefore;
        if (load.IsRunning() || logic->failed()) {
            state.SkipWithError("the download did not end well");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["bundles"] = logic->bIdx;
        state.counters["cpu"] = cpu;
        state.counters["check cpu"] = workers.jobSeconds();
        state.counters["workers"] = workers.threads();
    }
}
BENCHMARK_CAPTURE(BM_FirstDownload, Local, "", 0)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FirstDownload, LocalFourWorkers, "", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FirstDownload, TwoSecondsAnAnswer, "slow:2000", 0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The bundle list's files, as the services serve them.
std::vector<fs::path> BundleFiles() {
    std::vector<fs::path> out;
    for (const auto& f : fs::directory_iterator(kBundleDir))
        if (f.is_regular_file() && f.path().extension() != ".xml") out.push_back(f.path());
    std::sort(out.begin(), out.end());
    return out;
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// Anchor: curl's multi interface alone, four transfers at a time, from the same services.
void BM_DownloadAnchor_CurlAlone(benchmark::State& state) {
    LocalServer server = MakeServer();
    if (!server.Start()) {
        state.SkipWithError("the local services did not start");
        return;
    }
    std::string base;
    for (auto& [key, value] : server.ServiceSettings())
        if (key == "service.bundleBaseUrl") base = value;
    if (!base.empty() && base.back() != '/') base += '/';
    const std::vector<fs::path> files = BundleFiles();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CURLM* multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 4L);
        std::vector<CURL*> easies;
        for (const fs::path& f : files) {
            CURL* e = curl_easy_init();
            const std::string url = base + BundleManager::BundleLogic::kProjectPath + f.filename().string();
            curl_easy_setopt(e, CURLOPT_URL, url.c_str());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
            curl_multi_add_handle(multi, e);
            easies.push_back(e);
        }
        int running = 0;
        do {
            curl_multi_perform(multi, &running);
            if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        } while (running);
        long failed = 0;
        for (CURL* e : easies) {
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            failed += status != 200;
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
        }
        curl_multi_cleanup(multi);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (failed) {
            state.SkipWithError("a bundle was not served");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
        state.counters["bundles"] = static_cast<double>(files.size());
    }
}
BENCHMARK(BM_DownloadAnchor_CurlAlone)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

struct MemoryPng {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

void ReadMemoryPng(png_structp png, png_bytep out, size_t size) {
    auto* in = static_cast<MemoryPng*>(png_get_io_ptr(png));
    if (size > in->bytes->size() - in->at) png_error(png, "cut short");
    std::memcpy(out, in->bytes->data() + in->at, size);
    in->at += size;
}

// One picture read whole into RGBA with libpng's own checks; false when it does not read.
bool ReadWithLibpng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    MemoryPng in{&bytes};
    png_set_read_fn(png, &in, ReadMemoryPng);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    pixels.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Anchor: libpng alone reading every picture of the bundles once, on one thread, the pictures'
// bytes already in memory. Counters: the processor seconds, the pictures and their pixels.
void BM_DownloadAnchor_LibpngAlone(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> pictures;
    for (const fs::path& file : BundleFiles()) {
        int code = 0;
        zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
        if (!archive) continue;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name) continue;
            const std::string name = st.name;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
            std::vector<uint8_t> bytes(st.size);
            zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            if (f && zip_fread(f, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size())) pictures.push_back(std::move(bytes));
            if (f) zip_fclose(f);
        }
        zip_discard(archive);
    }
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        const double before = ProcessSeconds();
        double pixelCount = 0;
        for (const auto& bytes : pictures)
            if (ReadWithLibpng(bytes, pixels)) pixelCount += static_cast<double>(pixels.size()) / 4;
        const double cpu = ProcessSeconds() - before;
        state.SetIterationTime(cpu);
        state.counters["cpu"] = cpu;
        state.counters["pictures"] = static_cast<double>(pictures.size());
        state.counters["Mpixels"] = pixelCount / 1e6;
    }
}
BENCHMARK(BM_DownloadAnchor_LibpngAlone)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
