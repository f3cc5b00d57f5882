// soundgen: makes a short placeholder sound for every audio id of a sound list, so the game
// has something to play for each id. Each id gets its own pitch (from a hash of the id):
// effects are a two-note blip, music a soft four-note loop. Mono 16-bit WAV at 22050 Hz.
//
//   soundgen LIST DIR           write DIR/<id>.wav for every id of LIST
//   soundgen --check LIST DIR   exit 1 when a file is missing or differs from what it writes
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Makes each sound in memory from nothing but its id and kind, then writes it or compares it with
// the file on disk. The data runs from ReadList through Synth, which gives samples as doubles, to
// Wav, which gives the complete file bytes. The check compares whole files, so a change to the
// rate, the hash, a note or an envelope makes existing files count as out of date.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Entry {
    std::string id;
    std::string kind;
};

// The product wraps at 32 bits by design. Reading bytes as unsigned char keeps the hash of
// non-ASCII ids the same whether or not plain char is signed.
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Semitones above A3 (220 Hz).
double Note(double semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); }

// Appends to out, so successive calls play one after another. The length is cut to whole samples:
// 0.5 s is 11025, 0.09 s is 1984. A higher decay fades faster: at 20 a tone is down to about 30%
// after 0.06 s.
void AddTone(std::vector<double>& out, double freq, double seconds, double amp, double decay) {
    size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.005);            // no click at the start
        double release = std::min(1.0, (seconds - t) / 0.01);  // nor at the end
        out.push_back(amp * attack * release * std::exp(-decay * t) * std::sin(2 * kPi * freq * t));
    }
}

// Takes root and pattern from different bits of the hash. For h = 0x30A the root is 778 % 24 = 10
// and h >> 8 is 3: music uses the last row of steps, an effect plays semitones 22 and 28. Two ids
// may still come out alike.
std::vector<double> Synth(const Entry& e) {
    uint32_t h = Fnv1a(e.id);
    double root = static_cast<double>(h % 24);
    std::vector<double> s;
    if (e.kind == "music") {
        static const int kSteps[4][4] = {{0, 4, 7, 12}, {0, 3, 7, 10}, {0, 5, 9, 12}, {0, 7, 4, 9}};
        const int* steps = kSteps[(h >> 8) % 4];
        // Eight half-second notes make 4 seconds, set an octave below the root.
        for (int bar = 0; bar < 2; ++bar)
            for (int i = 0; i < 4; ++i) AddTone(s, Note(root + steps[i] - 12), 0.5, 0.25, 1.5);
    } else {
        // The second note lies 3 to 8 semitones above the first.
        int interval = 3 + static_cast<int>((h >> 8) % 6);
        AddTone(s, Note(root + 12), 0.06, 0.5, 20);
        AddTone(s, Note(root + 12 + interval), 0.09, 0.5, 20);
    }
    return s;
}

// Puts a 44-byte header before the samples, low byte first whatever the machine's own order.
std::string Wav(const std::vector<double>& samples) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // Counts everything after this field: 36 more header bytes plus the data. A music loop has
    // 176400 data bytes, so 176436 here.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (double v : samples) {
        // Clamping comes first, since a value beyond 1 would wrap round in 16 bits and be heard as
        // a crack. 0.5 becomes 16384.
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return out;
}

// The first bad line fails the whole list, though out keeps the entries read before it. Repeated
// ids are kept, and the later one overwrites the same file.
bool ReadList(const std::filesystem::path& file, std::vector<Entry>& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "soundgen: cannot read %s\n", file.string().c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Entry e;
        ss >> e.id >> e.kind;
        // Catches lines of blanks only, which the test for an empty line lets through.
        if (e.id.empty()) continue;
        if (e.kind != "effect" && e.kind != "music") {
            std::fprintf(stderr, "soundgen: %s:%d: kind must be effect or music\n", file.string().c_str(), lineNo);
            return false;
        }
        // The id is joined to DIR as a file name, so it may not form a path. Two dots in a row are
        // refused anywhere, even in a..b.
        if (e.id.find('/') != std::string::npos || e.id.find("..") != std::string::npos) {
            std::fprintf(stderr, "soundgen: %s:%d: an id names a file in the folder\n", file.string().c_str(), lineNo);
            return false;
        }
        out.push_back(e);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::fprintf(stderr, "usage: soundgen [--check] LIST DIR\n");
        return 2;
    }
    // DIR must exist already, as nothing here creates it.
    std::filesystem::path list = argv[check ? 2 : 1], dir = argv[check ? 3 : 2];
    std::vector<Entry> entries;
    if (!ReadList(list, entries)) return 2;
    int bad = 0;
    for (const auto& e : entries) {
        std::string wav = Wav(Synth(e));
        auto file = dir / (e.id + ".wav");
        if (check) {
            std::ifstream in(file, std::ios::binary);
            // A file that cannot be opened reads as empty, which never equals a sound with its
            // header, so missing and changed files share one test.
            std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (have != wav) {
                std::fprintf(stderr, "soundgen: %s is missing or out of date (run the sounds target)\n",
                             file.string().c_str());
                // Checking goes on to report every bad file, while a failed write ends the run at
                // once.
                ++bad;
            }
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return bad ? 1 : 0;
}
