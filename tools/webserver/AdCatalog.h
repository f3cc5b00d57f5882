// AdCatalog: the house-ad list that the local server answers, read from a JSON file, with a
// placeholder picture made for every picture address the list names.
//
// The file holds the answer as sent, with two tokens that are filled in per answer: "{base}"
// in any text becomes the server's own address, and a text that is exactly "{now}" becomes
// the server's time. Pictures are addressed as "{base}/kavoAd/images/<file>".
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hl {

class AdCatalog {
public:
    // False (with an error line) when the file is missing or not a JSON object.
    bool Load(const std::filesystem::path& file);
    bool loaded() const { return m_Answer.is_object(); }
    std::string Answer(const std::string& baseUrl, const std::string& nowText) const;
    // A picture by file name: a PNG (a GIF for a ".gif" name), made by Load for each name the
    // list uses; empty (nullptr) when the list names no such picture. Safe to call from several
    // threads.
    std::vector<uint8_t> Picture(const std::string& fileName) const;
    std::shared_ptr<const std::vector<uint8_t>> PictureBytes(const std::string& fileName) const;

private:
    void CollectPictures();
    static std::shared_ptr<const std::vector<uint8_t>> MadePicture(const std::string& name, const std::string& words, int w,
                                                                    int h);

    // An animated ad picture (a ".gif" name): frames and their delay in hundredths.
    static constexpr int kGifFrames = 20;
    static constexpr int kGifDelayCs = 10;
    struct PictureSlot {
        int w = 0, h = 0;
        std::string words;  // the game's name
        std::shared_ptr<const std::vector<uint8_t>> bytes;  // PNG, or GIF for a ".gif" name
    };
    nlohmann::ordered_json m_Answer;
    mutable std::mutex m_Mutex;
    std::map<std::string, PictureSlot> m_Pictures;
};

// An ad's picture of w x h as PNG bytes: a scene with the game's name (the words) on it.
std::vector<uint8_t> MakeAdPng(const std::string& name, const std::string& words, int w, int h);
// A flat picture of w x h in a colour taken from the name, with a frame, as PNG bytes.
std::vector<uint8_t> MakePlaceholderPng(const std::string& name, int w, int h);

}  // namespace hl
