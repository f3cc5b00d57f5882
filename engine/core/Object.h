// Object: the base of game objects and components. It carries the liveness token that
// Ref<T> watches, so a reference to a destroyed object reads as empty instead of dangling.
#pragma once
#include <memory>
#include <vector>

namespace hl {

class Object {
public:
    Object() : m_Alive(std::make_shared<char>(0)) {}
    Object(const Object&) : m_Alive(std::make_shared<char>(0)) {}  // a copy is a new object
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<void> Token() const { return m_Alive; }

private:
    std::shared_ptr<char> m_Alive;
};

namespace detail {
// While a tree is cloned, every Ref copied into the clone registers here so the clone can
// point it at its own copies instead of the template's objects.
struct RefBase;
struct CloneCollector {
    std::vector<RefBase*> refs;
};
CloneCollector*& CurrentCloneCollector();

struct RefBase {
    Object* target = nullptr;
    std::weak_ptr<void> token;

    RefBase() = default;
    RefBase(const RefBase& o) : target(o.target), token(o.token) { Register(); }
    // A temporary copy made while a clone is built must not be re-pointed after it is gone.
    ~RefBase() { Unregister(); }
    RefBase& operator=(const RefBase& o) {
        target = o.target;
        token = o.token;
        return *this;
    }
    void Set(Object* o) {
        target = o;
        token = o ? o->Token() : std::weak_ptr<void>{};
    }
    Object* Resolve() const { return (target && !token.expired()) ? target : nullptr; }

private:
    void Register() {
        if (auto* c = CurrentCloneCollector()) c->refs.push_back(this);
    }
    void Unregister() {
        if (auto* c = CurrentCloneCollector()) std::erase(c->refs, this);
    }
};
}  // namespace detail

// A non-owning reference to an object or component that reads as empty once the target
// has been destroyed. Fields of scene data that point at other objects use it; a clone
// of a template re-points references into the template at the clone's own copies.
template <class T>
class Ref : private detail::RefBase {
public:
    Ref() = default;
    Ref(T* p) { Set(p); }  // NOLINT: implicit on purpose, like a plain pointer
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    T* get() const { return static_cast<T*>(Resolve()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    friend class GameObject;
};

}  // namespace hl
