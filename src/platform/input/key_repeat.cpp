#include "platform/input/key_repeat.hpp"

#include <cassert>

#include "platform/input/input.hpp"
#include "platform/time.hpp"

namespace tt {

KeyRepeat::KeyRepeat(KeyCode key, float interval) : m_key(key), m_interval(interval) {
    assert(interval > 0 && "a key repeat needs a positive interval");
}

bool KeyRepeat::Update() {
    if (Input::GetKeyDown(m_key)) {
        m_armed = true;
        m_held = 0;
        m_nextAt = m_interval;
        return true;
    }
    if (!Input::GetKey(m_key)) {
        m_armed = false;
        return false;
    }
    if (!m_armed) return false;
    m_held += Time::UnscaledDeltaTime();
    if (m_held + kTimeTolerance < m_nextAt) return false;
    m_nextAt += m_interval;
    return true;
}

}  // namespace tt
