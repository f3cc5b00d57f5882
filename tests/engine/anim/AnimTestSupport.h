// Small components the animation tests drive: a widget stand-in with colour and alpha, and
// a receiver that counts calls by method name.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/anim/TweenTargets.h"

namespace hl::test {

class TintTarget : public ComponentT<TintTarget>, public IColorTarget, public IAlphaTarget {
public:
    Color color;
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    float GetTweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float a) override { color.a = a; }
};

// Records every call by name it receives, with the frame time it came at.
class CallRecorder : public ComponentT<CallRecorder> {
public:
    std::vector<std::string> calls;
    std::vector<double> times;
    std::function<void(const std::string&)> onCall;

    CallRecorder() {
        RegisterMethod<CallRecorder>("OnTweenEnd", &CallRecorder::OnTweenEnd);
        RegisterMethod<CallRecorder>("OnHit", &CallRecorder::OnHit);
        RegisterMethod<CallRecorder>("OnLand", &CallRecorder::OnLand);
        RegisterMethod<CallRecorder>("OnText", &CallRecorder::OnText);
    }
    void OnTweenEnd() { Record("OnTweenEnd"); }
    void OnHit() { Record("OnHit"); }
    void OnLand() { Record("OnLand"); }
    void OnText(const std::string& s) { Record("OnText:" + s); }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c == name;
        return n;
    }

private:
    void Record(const std::string& name);
};

}  // namespace hl::test
