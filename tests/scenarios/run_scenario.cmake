# Plays one scenario script against a fresh preference store; fails when the program does.
file(REMOVE "${DB}" "${DB}-wal" "${DB}-shm")
execute_process(COMMAND "${BIN}" --headless --prefs "${DB}" --script "${SCRIPT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} failed with status ${status}")
endif()
