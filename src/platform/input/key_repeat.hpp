#pragma once

#include "platform/input/key_code.hpp"

namespace tt {

// Acts on a key press and then again every `interval` seconds of unscaled time while the key
// stays down (the back key held on a stack of popups). Call Update once a frame. Whether by
// holding or by pressing again, it never acts twice within `interval`: two quick presses on two
// stacked popups close only the top one. A key already down when this starts watching counts
// only from its next press.
class KeyRepeat {
public:
    KeyRepeat(KeyCode key, float interval);

    // True on the frames the caller should act. With `mayAct` false (no focus) the key is still
    // followed, so a key held across a focus change stays in step, but nothing acts and the next
    // action is not put off.
    bool Update(bool mayAct = true);

private:
    KeyCode m_key;
    float m_interval;
    bool m_armed = false;
    // Unscaled time before which it does not act again.
    double m_nextAt = -1;
};

}  // namespace tt
