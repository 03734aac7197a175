# shellcheck shell=bash
# The hammer flow (hammer.script), from a store with no hammer and 100 gems: three hammers bought
# in the city for 25 gems each, two of them built. Ledger, right after each kill: the gems left and
# 25 for every hammer held or built make the 100 of the start; the next start changes none of it.

flow_hammer() {
    run+=(--dt 0.0001)
    local base=$work/hammer.db gems0=100 price=25
    launched "$base" "('hammers', 0, 0), ('Gem_resource', 0, $gems0)"

    reference "$base" "$dir/hammer.script"
    if [ "$(num Gem_resource)" -ne $((gems0 - 3 * price)) ] || [ "$(num hammers)" -ne 1 ] || [ "$(num built_total)" -ne 2 ]; then
        echo "kill_test: the uninterrupted hammer flow ends with $(num Gem_resource) gems, $(num hammers) hammers, $(num built_total) built"
        exit 1
    fi
    # From the city's first purchase on.
    window "$base" "$dir/hammer.script" "KillTestPhase int 2"

    local before=$failures by_phase=(0 0 0 0) k phase gems hammers built
    for ((k = 1; k <= kills; k++)); do
        killed "$k" "$base" "$dir/hammer.script" || continue
        gems=$(num Gem_resource)
        hammers=$(num hammers)
        built=$(num built_total)
        [ $((gems + price * (hammers + built))) -eq "$gems0" ] ||
            fail "$k" "phase $phase: $gems gems, $hammers hammers and $built built do not make the $gems0 gems of the start"
        next_start "$k" || continue
        [ "$(num Gem_resource) $(num hammers) $(num built_total)" = "$gems $hammers $built" ] ||
            fail "$k" "phase $phase: the next start changed $gems gems, $hammers hammers, $built built to $(num Gem_resource), $(num hammers), $(num built_total)"
    done
    echo "kill_test hammer: $kills kills from ${from} s into a ${span} s flow (after phase 0-3: ${by_phase[*]}), $((failures - before)) failures"
}
