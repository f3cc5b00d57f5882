// PictureList: the content's list of pictures to make, one a line: bundle, picture name
// (without ".png"), width, height, separated by white space; "#" starts a comment.
//
// Rules: a bundle must be one of the 43 names; a picture name is letters, digits, "_", "-"
// and "." only (it becomes an entry name); sizes are 1..4096; a picture appears once per
// bundle. Any fault is reported with its line number and nothing is returned.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hl::tools {

struct PictureSpec {
    std::string bundle;
    std::string name;  // without ".png"
    int width = 0;
    int height = 0;
};

std::optional<std::vector<PictureSpec>> ParsePictureList(const std::string& text, std::string* error);
// The texture list: path (safe names joined by "/", without ".png"), width, height; the
// spec's bundle stays empty and its name is the path.
std::optional<std::vector<PictureSpec>> ParseTextureList(const std::string& text, std::string* error);
std::optional<std::vector<PictureSpec>> ReadPictureList(const std::filesystem::path& file, std::string* error,
                                                        bool textures = false);

}  // namespace hl::tools
