// ItemCellData: the plain cell record of the reusable grid (an index, a picture name, a value).
#pragma once
#include <memory>
#include <string>

#include "engine/ui/ReuseGrid.h"

namespace hl {

class ItemCellData : public IReuseCellData {
public:
    int m_Index = 0;
    std::string ImgName;
    std::string Value;

    int Index() const override { return m_Index; }
    void SetIndex(int index) override { m_Index = index; }
    std::unique_ptr<IReuseCellData> CloneData() const override { return std::make_unique<ItemCellData>(*this); }
};

}  // namespace hl
