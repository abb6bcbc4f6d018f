#pragma once

#include "platform/input/key_code.hpp"

namespace tt {

// Acts on a key press and then again every `interval` seconds of unscaled time while the key
// stays down (the back key held on a stack of popups). Call Update once a frame. A key already
// down when this starts watching counts only from its next press.
class KeyRepeat {
public:
    KeyRepeat(KeyCode key, float interval);

    // True on the frames the caller should act.
    bool Update();

private:
    KeyCode m_key;
    float m_interval;
    bool m_armed = false;
    double m_held = 0;
    double m_nextAt = 0;
};

}  // namespace tt
