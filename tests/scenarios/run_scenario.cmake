# Plays one scenario script against a fresh preference store; fails when the program does. A script
# may have a sequel, <name>.after-restart.script, played by a second start on the same store.
file(REMOVE "${DB}" "${DB}-wal" "${DB}-shm")
string(REGEX REPLACE "\\.script$" ".after-restart.script" SEQUEL "${SCRIPT}")
set(scripts "${SCRIPT}")
if(EXISTS "${SEQUEL}")
    list(APPEND scripts "${SEQUEL}")
endif()
foreach(script ${scripts})
    execute_process(COMMAND "${BIN}" --headless --prefs "${DB}" --script "${script}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scenario ${script} failed with status ${status}")
    endif()
endforeach()
