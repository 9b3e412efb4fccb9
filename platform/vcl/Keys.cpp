// Qt key events to key-down messages: the virtual-key code and the key data word.
#include <QKeyEvent>
#include <array>

#include "vcl/Messages.h"

namespace {

struct KeyCode {
    int qt;
    uint16_t vk;
    bool extended;  // keys of the extended block set bit 24 of the key data
};

constexpr std::array<KeyCode, 24> kKeys = {{
    {Qt::Key_Backspace, 8, false},    {Qt::Key_Tab, VK_TAB, false},
    {Qt::Key_Backtab, VK_TAB, false}, {Qt::Key_Return, 13, false},
    {Qt::Key_Enter, 13, true},        {Qt::Key_Shift, 16, false},
    {Qt::Key_Control, 17, false},     {Qt::Key_Alt, 18, false},
    {Qt::Key_Pause, 19, false},       {Qt::Key_CapsLock, 20, false},
    {Qt::Key_Escape, 27, false},      {Qt::Key_Space, 32, false},
    {Qt::Key_PageUp, 33, true},       {Qt::Key_PageDown, 34, true},
    {Qt::Key_End, 35, true},          {Qt::Key_Home, 36, true},
    {Qt::Key_Left, VK_LEFT, true},    {Qt::Key_Up, VK_UP, true},
    {Qt::Key_Right, VK_RIGHT, true},  {Qt::Key_Down, VK_DOWN, true},
    {Qt::Key_Insert, 45, true},       {Qt::Key_Delete, 46, true},
    {Qt::Key_Menu, 93, true},         {Qt::Key_NumLock, 144, true},
}};

constexpr uint16_t kVkF1 = 112;

// Virtual-key code of a Qt key: digits and letters map to their upper-case ASCII codes,
// F1..F24 to 112..135; 0 for a key without one.
uint16_t VirtualKey(int key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<uint16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<uint16_t>(kVkF1 + key - Qt::Key_F1);
    for (const KeyCode& k : kKeys)
        if (k.qt == key) return k.vk;
    return 0;
}

bool Extended(int key) {
    for (const KeyCode& k : kKeys)
        if (k.qt == key) return k.extended;
    return false;
}

}  // namespace

bool KeyDownMessage(const QKeyEvent& event, tagMSG& msg) {
    const uint16_t vk = VirtualKey(event.key());
    if (vk == 0) return false;
    intptr_t data = 1;  // repeat count
    data |= intptr_t{event.nativeScanCode() & 0xFF} << 16;
    if (Extended(event.key())) data |= intptr_t{1} << 24;
    if (event.modifiers() & Qt::AltModifier) data |= kKeyDataAlt;
    if (event.isAutoRepeat()) data |= intptr_t{1} << 30;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    msg.lParam = data;
    return true;
}
