// Included before src/board/level_file.cpp in the web build only. clang 14 for wasm gives a
// function whose address is taken a placeholder type when its return type is a class template
// specialisation not yet instantiated in that file; wasm-ld then links the call to a trap. The
// level reader hands these parsers over by address, so their return types are instantiated first.
#pragma once

#include <optional>

#include "common/level_list.hpp"

template class std::optional<tt::LevelType>;
template class std::optional<tt::LevelGoal>;
template class std::optional<tt::CustomTarget>;
