// The object tree: deferred destroy, cloning templates, calls by method name and finding objects.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// Builds small object trees in a test game, changes them, and checks what can still be reached and
// which hooks ran. HookRecorder writes "object:hook" strings through this pointer into the
// fixture's vector, while Ref handles show whether a target still exists without touching a raw
// pointer that may be stale. Changes asked for with Destroy need a RunFrames call before their end
// result can be checked; attaching a clone shows its hooks at once.
std::vector<std::string>* g_Hooks = nullptr;

// A component that notes each hook it receives and carries fields of every kind a clone copies.
class HookRecorder : public ComponentT<HookRecorder> {
public:
    int number = 0;
    std::string text;
    Ref<GameObject> target;
    Ref<HookRecorder> peer;
    std::vector<Ref<GameObject>> list;
    std::function<void(HookRecorder&)> onUpdate;  // runs once, in the next Update

    HookRecorder() {
        // Methods are bound to names in the constructor. The clone test relies on a copied
        // component answering to the same names and changing itself, not the template.
        RegisterMethod<HookRecorder>("OnOk", &HookRecorder::OnOk);
        RegisterMethod<HookRecorder>("SetText", &HookRecorder::SetText);
        RegisterMethod<HookRecorder>("SetNumber", &HookRecorder::SetNumber);
    }
    void OnOk() { Note("OnOk"); }
    void SetText(const std::string& t) { text = t; }
    void SetNumber(int n) { number = n; }

protected:
    void Note(const std::string& what) {
        // The prefix is the object's name at the time of the call, so hooks of a clone of "tpl"
        // appear as "tpl:Awake".
        if (g_Hooks) g_Hooks->push_back(gameObject()->name + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Update() override {
        if (onUpdate) {
            auto fn = std::move(onUpdate);  // once
            // A moved-from std::function may still hold something, so the explicit null is what
            // makes the action run once. It comes before the call so that the action can set a new
            // one.
            onUpdate = nullptr;
            fn(*this);
        }
    }
};

// A second receiver for "OnOk", counting its calls, so one message can be seen to reach two
// components of different types on the same object.
class Other : public ComponentT<Other> {
public:
    int calls = 0;
    Other() { RegisterMethod<Other>("OnOk", &Other::OnOk); }
    void OnOk() { ++calls; }
};

class ObjectTreeTest : public ::testing::Test {
protected:
    void SetUp() override { g_Hooks = &hooks; }
    void TearDown() override { g_Hooks = nullptr; }
    std::vector<std::string> hooks;
    // Declared after hooks and before e: e is initialised from game, and hooks is still there when
    // game is destroyed. TearDown has cleared the pointer by then, so shutdown hooks are not
    // recorded.
    test::TestGame game;
    Engine& e = game.engine();
};

TEST_F(ObjectTreeTest, DestroyInsideAHandlerChainTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = e.CreateObject("victim");
    victim->AddComponent<HookRecorder>();
    Ref<GameObject> ref = victim;
    Ref<HookRecorder> partRef = victim->GetComponent<HookRecorder>();
    auto* killer = e.CreateObject("killer")->AddComponent<HookRecorder>();
    bool seenDuringFrame = false;
    killer->onUpdate = [&](HookRecorder&) {
        Destroy(victim);
        Destroy(victim);  // twice is once
        // The rest of the chain still reaches it.
        seenDuringFrame = ref && partRef && ref->name == "victim";
    };
    game.RunFrames(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(partRef);
    // Two Destroy calls in one frame must give one OnDestroy, so the check is for exactly 1 and
    // not just for its presence.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "victim:OnDestroy"), 1);
}

TEST_F(ObjectTreeTest, DestroyingAChildAndItsParentInEitherOrderDestroysEachOnce) {
    // Both passes share one game, so the hooks are cleared first and the frame at the end removes
    // this pass's objects before the next pass reuses their names.
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        hooks.clear();
        GameObject* parent = e.CreateObject("parent");
        parent->AddComponent<HookRecorder>();
        GameObject* child = parent->CreateChild("child");
        child->AddComponent<HookRecorder>();
        // The raw child pointer is stale once the frame has run, so the later check goes through a
        // Ref, which turns false instead.
        Ref<GameObject> childRef = child;
        if (childFirst) {
            Destroy(child);
            Destroy(parent);
        } else {
            Destroy(parent);
            Destroy(child);
        }
        game.RunFrames(1);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "parent:OnDestroy"), 1);
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "child:OnDestroy"), 1);
    }
}

TEST_F(ObjectTreeTest, DestroyedComponentGoesAndItsObjectStays) {
    GameObject* obj = e.CreateObject("obj");
    HookRecorder* p = obj->AddComponent<HookRecorder>();
    Ref<HookRecorder> ref = p;
    // Passing the component, not its object, ends just that part. GetComponent stops finding it at
    // once, while the Ref stays set until the frame ends.
    Destroy(p);
    EXPECT_EQ(obj->GetComponent<HookRecorder>(), nullptr);  // already not found
    EXPECT_TRUE(ref);
    game.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(e.Find("obj"), obj);
    EXPECT_TRUE(obj->components().empty());
}

TEST_F(ObjectTreeTest, CloneCopiesFieldsAndRepointsReferencesInsideTheTemplate) {
    GameObject* outside = e.CreateObject("outside");
    // Create gives an owned tree that is in no scene. The raw pointers taken below point into it
    // and hold only as long as tpl does.
    auto tpl = GameObject::Create("tpl");
    GameObject* tplChild = tpl->CreateChild("child");
    HookRecorder* childPart = tplChild->AddComponent<HookRecorder>();
    HookRecorder* rootPart = tpl->AddComponent<HookRecorder>();
    rootPart->number = 7;
    rootPart->text = "seven";
    rootPart->target = tplChild;
    rootPart->peer = childPart;
    // The list mixes the template's root, an object outside it and its child. The clone must hold
    // {clone, outside, cChild}: references into the copied tree are repointed, others keep their
    // target.
    rootPart->list = {tpl.get(), outside, tplChild};
    childPart->target = outside;
    // The two peers point at each other, so whichever part is copied first refers to one that has
    // no copy yet. Repointing has to cope with both directions.
    childPart->peer = rootPart;
    tpl->localPosition = {3, 4};
    // Switched off to check two things: the clone keeps the flag, and its inactive child receives
    // no Awake or OnEnable.
    tplChild->SetActive(false);
    EXPECT_TRUE(hooks.empty());  // a detached object is inert

    GameObject* parent = e.CreateObject("parent");
    // The parent is live, so the clone wakes as part of this call; no frame is run before the
    // hooks are checked at the end.
    GameObject* clone = Instantiate(*tpl, parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), parent);
    auto* cRoot = clone->GetComponent<HookRecorder>();
    GameObject* cChild = clone->Find("child");
    ASSERT_NE(cChild, nullptr);
    auto* cChildPart = cChild->GetComponent<HookRecorder>();
    EXPECT_EQ(cRoot->number, 7);
    EXPECT_EQ(cRoot->text, "seven");
    EXPECT_EQ(clone->localPosition, (Vec2{3, 4}));
    EXPECT_FALSE(cChild->activeSelf());
    EXPECT_EQ(cRoot->target.get(), cChild);
    EXPECT_EQ(cRoot->peer.get(), cChildPart);
    ASSERT_EQ(cRoot->list.size(), 3u);
    EXPECT_EQ(cRoot->list[0].get(), clone);
    EXPECT_EQ(cRoot->list[1].get(), outside);
    EXPECT_EQ(cRoot->list[2].get(), cChild);
    EXPECT_EQ(cChildPart->target.get(), outside);
    EXPECT_EQ(cChildPart->peer.get(), cRoot);
    // The template is untouched.
    EXPECT_EQ(rootPart->target.get(), tplChild);
    EXPECT_EQ(childPart->peer.get(), rootPart);
    // Methods registered by name come along.
    EXPECT_TRUE(clone->SendMessage("SetNumber", 9));
    EXPECT_EQ(cRoot->number, 9);
    // The name was called on the clone, so 9 here would mean its method was still bound to the
    // template's component.
    EXPECT_EQ(rootPart->number, 7);
    // Hooks ran for the attached clone only, and not for its inactive child.
    EXPECT_EQ(hooks, (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable"}));
}

// A component whose copy makes and drops Ref copies of its own while the clone is built.
class Juggler : public ComponentT<Juggler> {
public:
    Ref<GameObject> target;
    Juggler() = default;
    Juggler(const Juggler& o) : ComponentT<Juggler>(o), target(o.target) {
        // The 50 temporary references and their storage are gone before the copy is complete,
        // while target remains. Cloning must repoint target without touching those dead ones.
        std::vector<Ref<GameObject>> scratch(50, o.target);
        scratch.clear();
    }
};

TEST_F(ObjectTreeTest, TemporaryReferencesMadeWhileCloningAreLeftAlone) {
    auto tpl = GameObject::Create("tpl");
    GameObject* child = tpl->CreateChild("child");
    tpl->AddComponent<Juggler>()->target = child;
    auto copy = tpl->CloneTree();
    // Looking the child up in the copy shows that target moved from the template's child to the
    // copy's own.
    EXPECT_EQ(copy->GetComponent<Juggler>()->target.get(), copy->Find("child"));
}

TEST_F(ObjectTreeTest, DetachedCloneRunsNoHooksUntilAttached) {
    GameObject* src = e.CreateObject("src");
    src->AddComponent<HookRecorder>()->number = 3;
    hooks.clear();
    // CloneTree hands back an owned copy that is attached to nothing, even though its source is
    // live. Running a frame must not wake it.
    auto copy = src->CloneTree();
    EXPECT_EQ(copy->GetComponent<HookRecorder>()->number, 3);
    EXPECT_FALSE(copy->IsLive());
    game.RunFrames(1);
    EXPECT_TRUE(hooks.empty());
    // There may be no active scene, in which case the keep-alive scene takes the copy. Both
    // branches move ownership away, so copy must not be used after this line.
    e.ActiveScene() ? e.ActiveScene()->AddRoot(std::move(copy)) : e.keepAliveScene().AddRoot(std::move(copy));
    EXPECT_EQ(hooks, (std::vector<std::string>{"src:Awake", "src:OnEnable"}));
}

TEST_F(ObjectTreeTest, SendMessageReachesEveryReceiverOfThatNameAndArgument) {
    GameObject* obj = e.CreateObject("obj");
    auto* p = obj->AddComponent<HookRecorder>();
    auto* o = obj->AddComponent<Other>();
    EXPECT_TRUE(obj->SendMessage("OnOk"));
    EXPECT_EQ(o->calls, 1);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "obj:OnOk"), 1);
    EXPECT_TRUE(obj->SendMessage("SetText", std::string("hello")));
    EXPECT_EQ(p->text, "hello");
    EXPECT_TRUE(obj->SendMessage("SetNumber", 42));
    EXPECT_EQ(p->number, 42);

    // Three ways to miss: a name nobody registered, an argument of the wrong type, and an argument
    // for a method that takes none.
    struct Miss {
        const char* method;
        MethodArg arg;
    };
    const std::vector<Miss> misses = {
        {"Nothing", {}},
        {"SetNumber", std::string("42")},  // registered, but for a number
        {"OnOk", 1},
    };
    for (const auto& m : misses) {
        // Cleared in each pass so that the count of 1 belongs to this miss alone.
        game.log().Clear();
        EXPECT_FALSE(obj->SendMessage(m.method, m.arg));
        EXPECT_EQ(game.log().CountExact(std::string("SendMessage ") + m.method + " has no receiver!"), 1) << m.method;
    }
    // Still 1 from the first message: "OnOk" sent with a number must not run the method without
    // its argument.
    EXPECT_EQ(o->calls, 1);
}

TEST_F(ObjectTreeTest, FindersSeeLiveOrAllObjectsAsAsked) {
    // Registering just stores the builder; the objects appear when the load finishes in the frame
    // below. The marker is a root named after the scene, which is why paths begin with "S".
    e.sceneRegistry().Register("S", [](Scene& s) {
        GameObject* panel = s.marker()->CreateChild("Panel");
        panel->CreateChild("OkButton")->AddComponent<Other>();
        GameObject* hidden = s.marker()->CreateChild("Hidden");
        hidden->SetActive(false);
        // This object's own switch is on, but its parent is off. The checks below show that the
        // plain finders judge the whole chain of parents, not the object alone.
        hidden->CreateChild("InsideHidden")->AddComponent<HookRecorder>();
    });
    e.LoadScene("S");
    game.RunFrames(1);
    EXPECT_NE(e.Find("OkButton"), nullptr);
    EXPECT_EQ(e.Find("OkButto"), nullptr);  // exact names only
    EXPECT_EQ(e.Find("Hidden"), nullptr);
    EXPECT_EQ(e.Find("InsideHidden"), nullptr);
    EXPECT_NE(e.FindIncludingInactive("InsideHidden"), nullptr);
    EXPECT_EQ(e.FindPath("S/Panel/OkButton"), e.Find("OkButton"));
    EXPECT_EQ(e.FindPath("S/Panel/Missing"), nullptr);
    EXPECT_EQ(e.FindPath("Panel/OkButton"), nullptr);  // a path starts at a root
    EXPECT_EQ(e.FindPath("S/Panel/OkButton")->Path(), "S/Panel/OkButton");

    EXPECT_NE(e.FindObjectOfType<Other>(), nullptr);
    // The one HookRecorder in this scene sits under Hidden, so the default search misses it and
    // the call with true finds it.
    EXPECT_EQ(e.FindObjectOfType<HookRecorder>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<HookRecorder>(true), nullptr);

    // Keep-alive objects are found as well.
    GameObject* kept = e.ActiveScene()->CreateRoot("Kept");
    e.DontDestroyOnLoad(kept);
    EXPECT_EQ(e.Find("Kept"), kept);
}

}  // namespace
}  // namespace hl
