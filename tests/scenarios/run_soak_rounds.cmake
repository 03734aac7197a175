# Plays the soak's opening, its first round of eight waves and the setup of a second round, then
# checks that the first world was won and that the second world's construction sites were paid
# from their reset state: the soak still holds through a world change, in the arena that follows.
file(REMOVE "${DB}" "${DB}-wal" "${DB}-shm")
file(READ "${ROOT}/tools/soak_start.script" start)
file(READ "${ROOT}/tools/soak_loop.script" round)
file(READ "${ROOT}/tools/soak_wave.script" wave)
string(REPEAT "${wave}" 8 waves)
# The second round up to its battle.
string(FIND "${round}" "# Into the battle area" battle)
string(SUBSTRING "${round}" 0 ${battle} setup)
set(checks "expect level_total == 1\n")
# Site 1 builds the lab, which has every stage open by now and is not offered again.
foreach(site 0 2 4 5 6 7 8)
    string(APPEND checks "expect DeliverableCostLeft${site} == 0\n")
endforeach()
file(WRITE "${SCRIPT}" "${start}${round}${waves}${setup}${checks}")
execute_process(COMMAND "${BIN}" --headless --dt 0.05 --prefs "${DB}" --script "${SCRIPT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the soak's first rounds failed with status ${status}")
endif()
