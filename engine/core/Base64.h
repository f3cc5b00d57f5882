// Base64: the standard alphabet with "=" padding, as posting services take pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

std::string EncodeBase64(std::span<const uint8_t> bytes);
// Nothing for a text that is not padded Base64 of the standard alphabet (no line breaks).
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace hl
