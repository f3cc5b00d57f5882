// RBundleResourceLoadManager: pictures from the downloaded asset bundles. Empty for now; the
// loading comes with the bundle work.
#pragma once
#include "engine/core/Component.h"

namespace hl {

class RBundleResourceLoadManager : public ComponentT<RBundleResourceLoadManager> {};

}  // namespace hl
