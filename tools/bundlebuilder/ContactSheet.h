// ContactSheet: every picture of a group, shrunk into cells of a grid over a checkerboard
// (so clear parts show), each with its name below, for reviewing the art at a glance.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Image.h"

namespace hl::tools {

Image MakeContactSheet(const std::string& title, const std::vector<std::pair<std::string, Image>>& pictures);

}  // namespace hl::tools
