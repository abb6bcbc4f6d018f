# The include rules of the source tree, checked at every build (cmake -P, with SOURCE_DIR set); a
# breach stops the build and names the line. Each folder may include the folders under it only:
#   src/platform/     the engine layer: nothing of the game, not even the shared types
#   src/common/       the types board and flow share: the engine layer and itself only
#   src/services/     ads, analytics, remote values: the engine layer, the shared types and itself
#   src/flow/         the level flow, the saved record, sound, the popup manager: under the board, which
#                     it reaches through flow/board_control.hpp, and under every screen and scene
#   src/board/        tiles, tray, levels: on the flow; it reaches the story only through the flow's
#                     seams (flow/mini_game.hpp, flow/level_hooks.hpp), which the story implements
#   src/story/        the story levels and their characters: on the board and the flow
#   src/progression/  what lies between levels: on the flow and the story (the opening story plays
#                     the story's characters); the board it reaches only through the flow
#   src/content/      the scenes and screens built in code: everything of the game but the program
set(rules
  "platform|common|board|flow|progression|services|story|content|app"
  "common|board|flow|progression|services|story|content|app"
  "services|board|flow|progression|story|content|app"
  "flow|board|progression|story|content|app"
  "board|progression|story|content|app"
  "story|progression|content|app"
  "progression|board|content|app"
  "content|app")
set(breaches "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" banned)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.hpp" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${banned})/")
    foreach(line ${lines})
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND breaches "\n  ${shown}: ${line}  (src/${folder}/ must not include ${banned})")
    endforeach()
  endforeach()
endforeach()
if(breaches)
  message(FATAL_ERROR "Includes against the layering of the source tree:${breaches}")
endif()
