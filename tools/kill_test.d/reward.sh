# shellcheck shell=bash
# The reward flow (reward.script), from a first world whose last wave stands ready: the win, the
# advance, the reward declined, Continue and the next world's first frames. After each kill the game
# starts again, and once more through the reward's dialog (reward_finish.script) when the reward still
# waits. Ledger: the world moved on at most once, and if it did, its reward was paid exactly once
# (coins, and gems, which land on the battle's gem count), its battle's gems landed once and the next world counts its gems from nothing.

flow_reward() {
    run+=(--dt 0.0016667)
    local base=$work/reward.db
    launched "$base" "('Coin_resource', 0, 3000), ('LabUnlockIndex', 0, 7), ('TutorialState', 0, 13)"
    set_up "$base" "$dir/reward_setup.script"
    local coins0 gems0 gem0 world_gems0
    coins0=$(num currency_main)
    gems0=$(num gems)
    gem0=$(num Gem_resource)
    world_gems0=$(num WorldGemsEarned)

    reference "$base" "$dir/reward.script"
    local reward_coins=150 reward_gems ref_gem
    reward_gems=$(($(num gems) - gems0))
    ref_gem=$(num Gem_resource)
    if [ "$(num level_total)" -ne 1 ] || [ "$(num currency_main)" -ne $((coins0 + reward_coins)) ] ||
        [ "$ref_gem" -le "$gem0" ] || has PendingRewardWorld; then
        echo "kill_test: the uninterrupted reward flow ends in world $(num level_total) with $(num currency_main) coins, $(num gems) gems"
        exit 1
    fi

    # From the last wave's end on (its win stores the wave index past the last).
    window "$base" "$dir/reward.script" "until WaveIndex"
    local before=$failures by_phase=(0 0 0 0 0 0) k phase world
    for ((k = 1; k <= kills; k++)); do
        killed "$k" "$base" "$dir/reward.script" || continue
        # A kill in the pause after the last won wave advances at the next start.
        next_start "$k" 4 || continue
        if has PendingRewardWorld; then next_start "$k" "$dir/reward_finish.script" || continue; fi
        world=$(num level_total)
        if has PendingRewardWorld; then
            fail "$k" "phase $phase: the reward still waits after its claim"
        elif [ "$world" -eq 0 ]; then
            [ "$(num currency_main)" -eq "$coins0" ] && [ "$(num gems)" -eq "$gems0" ] &&
                [ "$(num Gem_resource)" -eq "$gem0" ] && [ "$(num WorldGemsEarned)" -eq "$world_gems0" ] ||
                fail "$k" "phase $phase: the world was not won, yet $(num currency_main) coins, $(num gems) gems, $(num Gem_resource) battle gems ($(num WorldGemsEarned) counted)"
        elif [ "$world" -eq 1 ]; then
            [ "$(num currency_main)" -eq $((coins0 + reward_coins)) ] && [ "$(num gems)" -eq $((gems0 + reward_gems)) ] ||
                fail "$k" "phase $phase: $(num currency_main) coins and $(num gems) gems, not the reward's $reward_coins and $reward_gems paid once"
            [ "$(num Gem_resource)" -eq "$ref_gem" ] && [ "$(num WorldGemsEarned)" -eq 0 ] ||
                fail "$k" "phase $phase: $(num Gem_resource) battle gems ($(num WorldGemsEarned) counted for the new world), not $ref_gem (0)"
            [ "$(num WaveIndex)" -eq 0 ] && [ "$(num TowersCount)" -eq 0 ] && [ "$(num Coin_resource)" -eq 0 ] ||
                fail "$k" "phase $phase: the new world starts at wave $(num WaveIndex) with $(num TowersCount) towers, $(num Coin_resource) coins"
        else
            fail "$k" "phase $phase: the game moved on $world worlds"
        fi
        [ "$(num keys)" -eq 0 ] || fail "$k" "phase $phase: $(num keys) keys, where the flow gives none"
    done
    echo "kill_test reward: $kills kills from ${from} s into a ${span} s flow (after phase 0-4: ${by_phase[*]:0:5}), $((failures - before)) failures"
}
