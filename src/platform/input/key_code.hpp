#pragma once

namespace tt {

// The keys the game reads. Backends map their own key codes onto these and drop the rest.
enum class KeyCode {
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    F11,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Z) + 1;

}  // namespace tt
