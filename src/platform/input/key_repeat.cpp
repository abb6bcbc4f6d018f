/*
 * Limits how often a held or repeatedly pressed key may act, using Input's key state and the
 * world's unscaled clock.
 */
#include "platform/input/key_repeat.hpp"

#include <cassert>

#include "platform/input/input.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace tt {

KeyRepeat::KeyRepeat(KeyCode key, float interval) : m_key(key), m_interval(interval) {
    assert(interval > 0 && "a key repeat needs a positive interval");
}

bool KeyRepeat::Update(bool mayAct) {
    if (Input::GetKeyDown(m_key)) {
        m_armed = true;
    } else if (!Input::GetKey(m_key)) {
        m_armed = false;
        return false;
    }
    if (!m_armed || !mayAct) return false;
    const double now = World::Current().time().unscaledTime;
    if (now + kTimeTolerance < m_nextAt) return false;
    // Counted from now, not from the old m_nextAt, so a long frame causes no burst of catch-up
    // actions.
    m_nextAt = now + m_interval;
    return true;
}

}  // namespace tt
