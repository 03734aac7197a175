# shellcheck shell=bash
# The key flow (key.script), from the third world with its towers placed: the first wave won, which
# offers the world's key, and the tap on its bubble. Ledger: before the win no key; from the win on
# exactly one, either waiting (KeyBubblePending) or held, and one waiting is brought by a tap on the
# bubble of the next start (key_finish.script).

flow_key() {
    run+=(--dt 0.00083333)
    local base=$work/key.db
    launched "$base" "('Coin_resource', 0, 100000), ('level_total', 0, 2), ('LabUnlockIndex', 0, 7)"
    set_up "$base" "$dir/key_setup.script"

    reference "$base" "$dir/key.script"
    if [ "$(num keys)" -ne 1 ] || [ "$(num KeyBubblePending)" -ne 0 ] || [ "$(num WaveIndex)" -ne 1 ]; then
        echo "kill_test: the uninterrupted key flow ends with $(num keys) keys, $(num KeyBubblePending) waiting"
        exit 1
    fi
    # From the wave's end on.
    window "$base" "$dir/key.script" "until WaveIndex"

    local before=$failures by_phase=(0 0 0 0) k phase wave keys waiting
    for ((k = 1; k <= kills; k++)); do
        killed "$k" "$base" "$dir/key.script" || continue
        wave=$(num WaveIndex)
        keys=$(num keys)
        waiting=$(num KeyBubblePending)
        if [ "$wave" -eq 0 ]; then
            [ "$keys" -eq 0 ] && [ "$waiting" -eq 0 ] ||
                fail "$k" "phase $phase: the wave not won, yet $keys keys and $waiting waiting"
        elif [ $((keys + waiting)) -ne 1 ]; then
            fail "$k" "phase $phase: the wave won with $keys keys and $waiting waiting, not one key"
        fi
        if [ "$waiting" -eq 1 ]; then
            next_start "$k" "$dir/key_finish.script" || continue
            [ "$(num keys)" -eq 1 ] && [ "$(num KeyBubblePending)" -eq 0 ] ||
                fail "$k" "phase $phase: the next start's bubble brought $(num keys) keys, $(num KeyBubblePending) left waiting"
        else
            next_start "$k" || continue
            [ "$(num keys)" -eq "$keys" ] || fail "$k" "phase $phase: the next start changed the keys to $(num keys)"
        fi
    done
    echo "kill_test key: $kills kills from ${from} s into a ${span} s flow (after phase 0-3: ${by_phase[*]}), $((failures - before)) failures"
}
