// LookCabinetController: the list base every look cabinet builds on (a group per boy, built
// once when it first comes up), and the boys' cabinets that are nothing but such a list.
//
// Rules: a list builds its groups once; InitIndivisual runs after, for what a cabinet adds.
// Fields are scene data (WardrobeScene.cpp). Main thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"

namespace hl {

class LookCabinetController : public ComponentT<LookCabinetController> {
public:
    Ref<GameObject> unitListRoot;
    Ref<Grid> listGrid;
    Ref<ScrollView> scrollView;
    Ref<GameObject> lookGroupUnit;  // a ShopLookGroupUnit template

    // Builds the groups once.
    virtual void InitObject();
    // The cabinet atlas's pictures the boys' groups show, in their order: each boy's picture,
    // what a cell shows around its icon, and each look's icon (what a screen reads ahead of the
    // list's first showing, which builds the groups).
    std::vector<std::string> ListPictures() const;
    virtual void InitIndivisual() {}
    bool isBuilt() const { return m_Built; }

protected:
    void Start() override { InitObject(); }
    bool m_Built = false;
};

class CoupleLookCabinet : public ComponentT<CoupleLookCabinet, LookCabinetController> {};
class SpinOffLookCabinet : public ComponentT<SpinOffLookCabinet, LookCabinetController> {};

// The boys' special looks, then a row per group of the heroine's.
class SpecialLookCabinet : public ComponentT<SpecialLookCabinet, LookCabinetController> {
public:
    Ref<GameObject> girlSpecialLookGroupUnit;  // a GirlSpecialLookGroupUnit template
    void InitIndivisual() override;
};

}  // namespace hl
