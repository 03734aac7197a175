# shellcheck shell=bash
# The chests flow (chests.script and the taps appended to it), from a store whose first world's
# reward waits and which holds four keys. Ledger, right after each kill: the coins are the start's
# plus the reward once plus every opened coin chest once; the keys are four, less one per opened
# chest, plus the three extra ones once taken; the helmet is owned exactly when its chest is open;
# the stored chests are the ones the uninterrupted play drew. The next start keeps all of it.

chest_rows() { rows 'Chest%'; }

flow_chests() {
    run+=(--dt 0.00083333)
    local base=$work/chests.db
    launched "$base" "('keys', 0, 4), ('level_total', 0, 1), ('PendingRewardWorld', 0, 0),
        ('PendingRewardCoins', 0, 150), ('PendingRewardGems', 0, 0)"
    local coins0=0 keys0=4 reward=150
    # The chests the play draws (the same in every run of the same script), and the helmet's chest.
    reference "$base" "$dir/chests.script"
    local count helmet_chest helmet i
    count=$(num ChestsCount)
    helmet_chest=$(num ChestsHelmetChest -1)
    helmet=$(num ChestsHelmet)
    local -a drawn=()
    for ((i = 0; i < count; i++)); do drawn[i]=$(num "ChestCoins$i"); done
    if [ "$count" -lt 6 ] || [ "$helmet_chest" -lt 0 ] || [ "$(num keys)" -ne 4 ]; then
        echo "kill_test: the chests flow's round has $count chests, the helmet in chest $helmet_chest, $(num keys) keys"
        exit 1
    fi
    # The helmet's chest first, then the others in order.
    local -a order=("$helmet_chest")
    for ((i = 0; i < count; i++)); do [ "$i" -eq "$helmet_chest" ] || order+=("$i"); done
    local script=$work/chests.script
    {
        cat "$dir/chests.script"
        for i in 0 1 2; do printf 'click Overlay/ChestsDialog/Chests/Chest %s\nwait 0.3\n' "${order[i]}"; done
        printf 'wait 0.7\nclick Overlay/ChestsDialog/More Keys Button\nwait 0.5\n'
        for i in 3 4 5; do printf 'click Overlay/ChestsDialog/Chests/Chest %s\nwait 0.3\n' "${order[i]}"; done
        printf 'pref KillTestPhase int 3\nwait 1.2\n'
    } >"$script"

    reference "$base" "$script"
    local ref_coins ref_keys
    ref_coins=$(num currency_main)
    ref_keys=$(num keys)
    local expected=$((coins0 + reward))
    for i in "${order[@]:1:5}"; do expected=$((expected + drawn[i])); done
    if [ "$ref_coins" -ne "$expected" ] || [ "$ref_keys" -ne 1 ] || [ "$(num "skin_unlocked_PLAYER_HELMET$helmet")" -ne 1 ] ||
        has ChestsCount; then
        echo "kill_test: the uninterrupted chests flow ends with $ref_coins coins (not $expected), $ref_keys keys"
        exit 1
    fi

    # From the round's start on.
    window "$base" "$script" "KillTestPhase int 2"
    local before=$failures by_phase=(0 0 0 0) k phase coins keys opened extra owned stored
    for ((k = 1; k <= kills; k++)); do
        killed "$k" "$base" "$script" || continue
        coins=$(num currency_main)
        keys=$(num keys)
        owned=$(num "skin_unlocked_PLAYER_HELMET$helmet")
        if has PendingRewardWorld; then
            [ "$coins" -eq "$coins0" ] && [ "$keys" -eq "$keys0" ] && [ "$owned" -eq 0 ] && ! has ChestsCount ||
                fail "$k" "phase $phase: the reward waits, yet $coins coins, $keys keys, helmet $owned"
        elif has ChestsCount; then
            stored=$(num ChestsCount)
            [ "$stored" -eq "$count" ] && [ "$(num ChestsHelmetChest -1)" -eq "$helmet_chest" ] &&
                [ "$(num ChestsHelmet)" -eq "$helmet" ] ||
                { fail "$k" "phase $phase: the stored round is not the one drawn"; continue; }
            opened=0
            extra=$(num ChestsExtraKeys)
            local paid=$((coins0 + reward))
            for ((i = 0; i < count; i++)); do
                [ "$(num "ChestCoins$i")" -eq "${drawn[i]}" ] || fail "$k" "chest $i holds $(num "ChestCoins$i"), drawn ${drawn[i]}"
                [ "$(num "ChestOpened$i")" -eq 1 ] || continue
                opened=$((opened + 1))
                [ "$i" -eq "$helmet_chest" ] || paid=$((paid + drawn[i]))
            done
            [ "$coins" -eq "$paid" ] || fail "$k" "phase $phase: $coins coins, not the $paid the reward and the $opened open chests paid"
            [ "$keys" -eq $((keys0 + 3 * extra - opened)) ] ||
                fail "$k" "phase $phase: $keys keys with $opened chests open and the extra keys taken $extra"
            [ "$owned" -eq "$(num "ChestOpened$helmet_chest")" ] ||
                fail "$k" "phase $phase: helmet owned $owned, its chest open $(num "ChestOpened$helmet_chest")"
        elif [ "$keys" -eq "$keys0" ]; then
            [ "$coins" -eq $((coins0 + reward)) ] && [ "$owned" -eq 0 ] ||
                fail "$k" "phase $phase: before the chests, $coins coins and helmet $owned"
        else
            [ "$coins" -eq "$ref_coins" ] && [ "$keys" -eq "$ref_keys" ] && [ "$owned" -eq 1 ] ||
                fail "$k" "phase $phase: the round over with $coins coins, $keys keys, helmet $owned; the play ends with $ref_coins, $ref_keys, 1"
        fi
        # The next start shows the same round and changes nothing of it, but may close a round whose
        # keys, the extra ones included, are all spent.
        local rows_before spent=0
        rows_before=$(chest_rows)
        has ChestsCount && [ "$(num ChestsExtraKeys)" -eq 1 ] && [ "$keys" -eq $((keys0 + 3 - 6)) ] && spent=1
        next_start "$k" || continue
        [ "$(num currency_main) $(num keys)" = "$coins $keys" ] ||
            fail "$k" "phase $phase: the next start changed the wallets: $coins coins, $keys keys became $(num currency_main), $(num keys)"
        [ "$(chest_rows)" = "$rows_before" ] || { [ "$spent" -eq 1 ] && ! has ChestsCount; } ||
            fail "$k" "phase $phase: the next start changed the round"
    done
    echo "kill_test chests: $kills kills from ${from} s into a ${span} s flow (after phase 0-3: ${by_phase[*]}), $((failures - before)) failures"
}
