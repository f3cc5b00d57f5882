// Input: what the player did this frame, filled by the window backend (or a test) before
// the frame's updates and cleared after it. Positions are in reference units (720x1280),
// origin at the screen's centre, y up.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hl {

struct PointerEvent {
    enum class Type { Down, Move, Up } type = Type::Down;
    Vec2 position;
    // When the player did it, in game seconds (the frame clock's time); negative: in the
    // frame that takes it. A window's events that waited in its queue are older than that.
    double time = -1;
};

class Input {
public:
    // The back key (Escape) went up in this frame.
    bool BackKeyReleased() const { return m_BackReleased; }
    const std::vector<PointerEvent>& PointerEvents() const { return m_Pointer; }
    bool PointerHeld() const { return m_Held; }
    Vec2 PointerPosition() const { return m_Position; }
    // Text typed in this frame (UTF-8), for the focused input field.
    const std::string& TextTyped() const { return m_Text; }
    bool SubmitPressed() const { return m_Submit; }
    bool BackspacePressed() const { return m_Backspace; }
    // A letter key (lower case) went down in this frame, outside text entry.
    bool KeyWentDown(char key) const { return m_Keys.find(key) != std::string::npos; }
    // The player did anything at all in this frame.
    bool Any() const {
        return m_BackReleased || m_Submit || m_Backspace || !m_Pointer.empty() || !m_Text.empty() || !m_Keys.empty();
    }

    void PushBackKey() { m_BackReleased = true; }
    // The frame's back key reaches nothing (the input handling held it).
    void DropBackKey() { m_BackReleased = false; }
    void PushPointer(PointerEvent e) {
        m_Pointer.push_back(e);
        m_Position = e.position;
        if (e.type == PointerEvent::Type::Down) m_Held = true;
        if (e.type == PointerEvent::Type::Up) m_Held = false;
    }
    void PushText(const std::string& utf8) { m_Text += utf8; }
    void PushSubmit() { m_Submit = true; }
    void PushBackspace() { m_Backspace = true; }
    void PushKeyDown(char key) { m_Keys += key; }
    void EndFrame() {
        m_BackReleased = m_Submit = m_Backspace = false;
        m_Pointer.clear();
        m_Text.clear();
        m_Keys.clear();
    }

private:
    bool m_BackReleased = false;
    bool m_Submit = false;
    bool m_Backspace = false;
    bool m_Held = false;
    Vec2 m_Position;
    std::vector<PointerEvent> m_Pointer;
    std::string m_Text;
    std::string m_Keys;
};

}  // namespace hl
