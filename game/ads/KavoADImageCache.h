// KavoADImageCache: the house-ad pictures to be cached. For now it only records which
// pictures were asked for, in order; downloading and keeping them comes with the cache work.
#pragma once
#include <string>
#include <vector>

namespace hl {

class KavoADImageCache {
public:
    // The file is named after the last part of the address.
    void CacheImage(const std::string& url) { requested.push_back(url); }
    static std::string FileNameOf(const std::string& url) {
        auto slash = url.rfind('/');
        return slash == std::string::npos ? url : url.substr(slash + 1);
    }

    std::vector<std::string> requested;
};

}  // namespace hl
