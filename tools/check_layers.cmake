# What each folder of src/game may include besides its own headers and the engine's; the table in
# docs/architecture.md shows the same rows. Fails on an include outside its folder's row, on a folder
# with no row, on a circle in the map itself, and on an include circle among one folder's classes
# (a header and its source count as one class).
#   cmake -DSRC=src/game -P tools/check_layers.cmake
# A new folder adds its row here and in the table, and joins the rows of the folders that may use it.
cmake_minimum_required(VERSION 3.25)

# -DMAY_USE="row|row" and -DKNOWN_CIRCLES=... replace the two lists (the check's own tests do).
if(NOT DEFINED MAY_USE)
    set(MAY_USE
        "core:"
        "shared: core"
        "rules: core shared"
        "services: core"
        "ui: core services"
        "player: core shared services ui"
        "economy: core shared services player"
        "world: core shared rules services ui player economy"
        "battle: core shared rules services ui player economy world"
        "lab: core shared services player economy"
        "city: core shared rules services ui player economy world"
        "dialogs: core shared rules services ui world battle lab city"
        "tutorial: core shared rules services ui player economy world battle lab city dialogs")
endif()

# The include circles still to take apart, each by the one include named ("folder: class -> the
# class it includes"), which the circle check then skips; there are none. An entry whose include is
# gone fails, so the list only shrinks.
if(NOT DEFINED KNOWN_CIRCLES)
    set(KNOWN_CIRCLES "")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(faults "")

# Drops the nodes that lead into no circle (no edge out, or no edge in, among those left) and puts
# what remains in `out`: empty when the graph has no circle. Edges of node N are in edges_<N>.
function(left_in_circles nodes out)
    set(left ${nodes})
    set(changed TRUE)
    while(changed)
        set(changed FALSE)
        set(reached "")
        foreach(n ${left})
            foreach(m ${edges_${n}})
                if(m IN_LIST left)
                    list(APPEND reached ${m})
                endif()
            endforeach()
        endforeach()
        set(kept "")
        foreach(n ${left})
            set(leads FALSE)
            foreach(m ${edges_${n}})
                if(m IN_LIST left)
                    set(leads TRUE)
                endif()
            endforeach()
            if(leads AND n IN_LIST reached)
                list(APPEND kept ${n})
            else()
                set(changed TRUE)
            endif()
        endforeach()
        set(left ${kept})
    endwhile()
    set(${out} ${left} PARENT_SCOPE)
endfunction()

set(folders "")
string(REPLACE "|" ";" MAY_USE "${MAY_USE}")
foreach(row ${MAY_USE})
    string(REGEX MATCH "^([a-z_]+):(.*)$" ok "${row}")
    if(NOT ok)
        list(APPEND faults "MAY_USE: '${row}' is not 'folder: the folders it may use'")
        continue()
    endif()
    set(folder ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "[a-z_]+" uses_${folder} "${CMAKE_MATCH_2}")
    set(edges_${folder} ${uses_${folder}})
    list(APPEND folders ${folder})
endforeach()
foreach(folder ${folders})
    foreach(used ${uses_${folder}})
        if(NOT used IN_LIST folders)
            list(APPEND faults "the row of ${folder} names ${used}, which has no row")
        endif()
    endforeach()
endforeach()
left_in_circles("${folders}" circle)
if(circle)
    list(JOIN circle " " text)
    list(APPEND faults "the map itself goes round in a circle among: ${text}")
endif()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*/*.h ${SRC}/*/*.cpp)
if(NOT files)
    message(FATAL_ERROR "No game sources under ${SRC}")
endif()
set(units "")
foreach(file ${files})
    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(NOT folder IN_LIST folders)
        list(APPEND faults "${file}: folder '${folder}' has no row in the map")
        continue()
    endif()
    string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${file}")
    list(APPEND units ${unit})
    file(STRINGS ${SRC}/${file} includes REGEX "^#include \"game/[a-z_]+/")
    foreach(line ${includes})
        string(REGEX MATCH "^#include \"game/(([a-z_]+)/[^\"]*)\\.[a-z]+\"" ok "${line}")
        set(used ${CMAKE_MATCH_2})
        set(usedUnit ${CMAKE_MATCH_1})
        if(used STREQUAL folder)
            if(NOT usedUnit STREQUAL unit)
                list(APPEND edges_${unit} ${usedUnit})
            endif()
        elseif(NOT used IN_LIST uses_${folder})
            list(APPEND faults "${file}: ${line} (${folder} may not use ${used})")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES units)

foreach(entry ${KNOWN_CIRCLES})
    string(REGEX MATCH "^([a-z_]+): ([a-z_/]+) -> ([a-z_/]+)$" ok "${entry}")
    if(NOT ok)
        list(APPEND faults "KNOWN_CIRCLES: '${entry}' is not 'folder: class -> class'")
        continue()
    endif()
    set(from ${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
    set(to ${CMAKE_MATCH_1}/${CMAKE_MATCH_3})
    if(to IN_LIST edges_${from})
        list(REMOVE_ITEM edges_${from} ${to})
    else()
        list(APPEND faults "KNOWN_CIRCLES: ${from} no longer includes ${to}: drop the entry")
    endif()
endforeach()
left_in_circles("${units}" circle)
if(circle)
    list(JOIN circle " " text)
    list(APPEND faults "include circle among: ${text}")
endif()

list(LENGTH faults count)
if(count GREATER 0)
    foreach(fault ${faults})
        message("${fault}")
    endforeach()
    message(FATAL_ERROR "${count} break(s) of the may-use map under ${SRC}")
endif()
