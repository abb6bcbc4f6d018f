# The engine layer stands on its own: no file under src/platform/ may include a game header.
# Run at every build (cmake -P, with SOURCE_DIR set); a breach stops the build and names the line.
file(GLOB_RECURSE platform_files "${SOURCE_DIR}/src/platform/*.hpp" "${SOURCE_DIR}/src/platform/*.cpp")
set(breaches "")
foreach(file ${platform_files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(board|flow|progression|services|story|content|app)/")
  foreach(line ${lines})
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    string(APPEND breaches "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(breaches)
  message(FATAL_ERROR "The engine layer includes game headers (src/platform/ must not):${breaches}")
endif()
