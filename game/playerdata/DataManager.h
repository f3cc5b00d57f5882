// DataManager: the save store and its aggregate record (seam; filled by the save-store work).
#pragma once
#include "engine/core/Component.h"

namespace hl {

class DataManager : public ComponentT<DataManager> {
public:
    // Stores "FinalDate" at shutdown.
    void WriteSaveDatas();
};

}  // namespace hl
