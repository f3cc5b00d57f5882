// Widget: the base of everything the interface draws (sprites, textures, labels). A widget is
// a rectangle of width x height reference units centred on its object's position, scaled by
// the object's world scale, with a colour tint whose alpha also fades the widgets below it.
//
// Rules: widgets only describe what to draw; the interface system walks the live tree each
// frame and asks them for draw commands (AppendDraw). A widget belongs to the nearest panel
// above it (or on its own object), which orders and clips it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/anim/TweenTargets.h"

namespace hl {

// Where a widget's draw commands go, with the alpha and clip of its panel and parents.
struct DrawContext {
    std::vector<DrawCommand>* out = nullptr;
    float alpha = 1;
    bool clipped = false;
    Rect clip;

    // Adds a command with this context's alpha and clip; drops it when it is invisible.
    void Add(DrawCommand c) const;
};

class Widget : public Component, public IAlphaTarget {
public:
    Color color;  // tint; its alpha fades this widget and the widgets below it
    bool flipRows = false;  // the picture's rows are stored bottom-up: drawn upside down

    virtual float width() const { return m_Width; }
    virtual float height() const { return m_Height; }
    void SetWidth(float w) { m_Width = w; }
    void SetHeight(float h) { m_Height = h; }
    void SetSize(float w, float h) {
        m_Width = w;
        m_Height = h;
    }
    // The widget's rectangle on the screen, in reference units.
    Rect WorldRect() const;

    float GetTweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float a) override { color.a = a; }

    virtual void AppendDraw(const DrawContext& /*ctx*/) const {}

protected:
    float m_Width = 100;
    float m_Height = 100;
};

// Draws a picture over a widget's rectangle with the widget's tint.
void AppendPicture(const DrawContext& ctx, const Widget& w, const PicturePtr& picture);

// The screen rectangle around every widget of the object and its children that are switched on
// (the object itself included); false when there is none.
bool WidgetBounds(const GameObject& obj, Rect& bounds);

}  // namespace hl
