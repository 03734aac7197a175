# shellcheck shell=bash
# The play flow (play.script): pay the sawmill's site with wood, buy and upgrade towers with coins,
# chop, then win the first wave. Ledger: coins, wood and gems left plus what the stored sites,
# towers and upgrades cost equal the start plus whole kills and the won wave's loot.

# Prices of the first two towers of each kind (melee, archer, cannon) in the first world and of
# upgrades to levels 1 and 2: the keys of the price curves in content/templates/Battle (the towers'
# FirstWorldCost), which the play never goes past.
tower_price=(5 15 2 12 8 20)
upgrade_price=(0 60 120 0 50 100 0 80 150)
# The first wave of Arena1: 5 goblins paying 2 coins each plus the world's level_total; a won wave
# pays level_total + 11 gems (TowerDefense::WAVE_LOOT_BONUS).
wave_enemies=5
enemy_reward=2
wave_loot=11

# Keys whose stored value the play never changes: resources nothing in it earns or spends, and the
# station upgrades it never buys.
fixed_keys() { sqlite3 "$db" "SELECT key FROM prefs WHERE key IN ('Mineral_resource', 'Crystal_resource',
    'Iron_resource') OR key LIKE 'UpgradeData%' ORDER BY key" 2>/dev/null || true; }

# What is spent on towers: each kind's purchases at their prices, each tower's upgrades at theirs.
# Also checks that the purchase counters and the stored towers agree kind by kind.
spent_on_towers() {
    local spent=0 kind bought t type level l
    local -a stored=(0 0 0)
    for ((t = 0; t < $(num TowersCount); t++)); do
        type=$(num "TowerType$t" -1)
        level=$(num "TowerLevel$t")
        [ "$type" -ge 0 ] && [ "$type" -le 2 ] && [ "$level" -ge 0 ] && [ "$level" -le 2 ] ||
            { echo "tower $t: kind $type at level $level is past the price table"; return 1; }
        stored[type]=$((stored[type] + 1))
        for ((l = 1; l <= level; l++)); do spent=$((spent + upgrade_price[type * 3 + l])); done
    done
    for kind in 0 1 2; do
        bought=$(num "TurretCosts$kind")
        [ "$bought" -eq "${stored[kind]}" ] ||
            { echo "$bought towers of kind $kind paid for, ${stored[kind]} stored"; return 1; }
        for ((i = 0; i < bought; i++)); do spent=$((spent + tower_price[kind * 2 + i])); done
    done
    echo "$spent"
}

flow_play() {
    # Every play starts from a launched store given 3000 coins and 500 wood, with every stage of the
    # world open (LabUnlockIndex) and the tutorial behind the player (TutorialState).
    local base=$work/play.db
    launched "$base" "('Coin_resource', 0, 3000), ('Wood_resource', 0, 500), ('LabUnlockIndex', 0, 7),
        ('TutorialState', 0, 13)"
    db=$base
    local site_cost
    site_cost=$(num DeliverableCostLeft0)
    db=$work/prefs.db

    reference "$base" "$dir/play.script"
    # The uninterrupted play's end: what a kill after the won wave must find.
    local ref_spent ref_earned ref_wood reward key
    ref_spent=$(spent_on_towers) || { echo "kill_test: the uninterrupted play: $ref_spent"; exit 1; }
    ref_earned=$(($(num Coin_resource) + ref_spent - 3000))
    ref_wood=$(($(num Wood_resource) + site_cost - $(num DeliverableCostLeft0 "$site_cost")))
    declare -A ref_fixed
    for key in $(fixed_keys); do ref_fixed[$key]=$(num "$key"); done
    reward=$((enemy_reward + $(num level_total)))
    if [ "$(num WaveIndex)" -ne 1 ] || [ $((ref_earned % reward)) -ne 0 ] || [ "$ref_earned" -gt $((wave_enemies * reward)) ]; then
        echo "kill_test: the uninterrupted play ends at wave $(num WaveIndex) having earned $ref_earned coins"; exit 1
    fi

    local before=$failures by_phase=(0 0 0 0 0) k phase spent coins earned wave gems loot wood paid
    for ((k = 1; k <= kills; k++)); do
        killed "$k" "$base" "$dir/play.script" || continue
        # Coins: what is left plus what the stored towers and upgrades cost is what the play began with
        # plus what the battle paid, which is a whole number of kills of the first wave: none before
        # it starts, and after it is won exactly the kills of the uninterrupted play, stored with it.
        spent=$(spent_on_towers) || { fail "$k" "phase $phase: $spent"; continue; }
        coins=$(num Coin_resource 3000)
        earned=$((coins + spent - 3000))
        wave=$(num WaveIndex)
        if [ "$phase" -gt 0 ] && [ "$phase" -le 3 ] && [ "$earned" -ne 0 ]; then
            fail "$k" "phase $phase: $coins coins + $spent spent = $((coins + spent)), not 3000"
        elif [ "$wave" -ge 1 ] && [ "$earned" -ne "$ref_earned" ]; then
            fail "$k" "wave won: $coins coins + $spent spent = $((coins + spent)), not 3000 + $ref_earned earned"
        elif [ "$earned" -lt 0 ] || [ $((earned % reward)) -ne 0 ] || [ "$earned" -gt $((wave_enemies * reward)) ]; then
            fail "$k" "phase $phase: $coins coins + $spent spent = $((coins + spent)): not 3000 and a whole number of $reward-coin kills"
        fi
        # Gems: only the won wave's loot, stored with it and counted as the world's gems.
        gems=$(num Gem_resource)
        loot=$((wave >= 1 ? wave_loot + $(num level_total) : 0))
        if [ "$gems" -ne "$loot" ] || [ "$(num WorldGemsEarned)" -ne "$loot" ]; then
            fail "$k" "wave index $wave: $gems gems, $(num WorldGemsEarned) counted for the world, not $loot"
        fi
        # Wood: left plus paid to the sawmill's site is 500 until chopping starts, more after it, and
        # once the wave is won exactly what the uninterrupted play had then.
        wood=$(num Wood_resource 500)
        paid=$((site_cost - $(num DeliverableCostLeft0 "$site_cost")))
        if [ "$phase" -gt 0 ] && [ "$phase" -le 2 ] && [ $((wood + paid)) -ne 500 ]; then
            fail "$k" "phase $phase: $wood wood + $paid paid to the site is not 500"
        elif [ $((wood + paid)) -lt 500 ] && [ "$phase" -gt 0 ]; then
            fail "$k" "phase $phase: $wood wood + $paid paid to the site is below 500: a payment was lost"
        elif [ "$wave" -ge 1 ] && [ $((wood + paid)) -ne "$ref_wood" ]; then
            fail "$k" "wave won: $wood wood + $paid paid to the site is not the play's $ref_wood"
        fi
        for key in "${!ref_fixed[@]}"; do
            [ "$(num "$key")" -eq "${ref_fixed[$key]}" ] ||
                fail "$k" "$key is $(num "$key"), which the play never changes from ${ref_fixed[$key]}"
        done
        # The next start plays on the store and leaves it whole.
        next_start "$k" || true
    done
    echo "kill_test play: $kills kills over a ${span} s play (after phase 0-4: ${by_phase[*]}), $((failures - before)) failures"
}
