#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build, each on its own corpus, and fails on the first crash.
#   fuzz/run.sh [--smoke] BUILD SECONDS [RUNS] [TARGET ...]
# Each target runs for SECONDS or RUNS executions (-1: no bound), whichever ends first. Its
# corpus starts from the seeds fuzz/seeds.sh writes for it from BUILD/bin/game.dat. A target's
# "// Malloc limit: N MB" line makes an allocation of N MB or more a crash: N near what an honest
# input may take. Its "// Timeout: N s" line, which every target has, makes an input that takes
# N s or more a crash, so that work growing faster than the input is found. A "// Max length: N
# bytes" line lets inputs grow to N bytes at once instead of libFuzzer's few KiB, raised slowly:
# long enough, within one run, for a text's slow paths.
# What a run finds is kept in BUILD/fuzz-corpus/TARGET; a crashing input in BUILD/fuzz-crashes.
# --smoke starts from the seeds alone and keeps nothing: a quick check that nothing crashes. It
# looks for no slow inputs: on a loaded machine an input may well take longer than a target's own
# limit, which is for the long runs, so there an input may take 10 minutes, a guard against a hang.
set -euo pipefail

smoke=false
# Seconds an input may take in a smoke run before it counts as hung, and the status of a target
# that ends on an input taking too long.
smoke_timeout=600
timed_out=70
if [[ ${1:-} == --smoke ]]; then
    smoke=true
    shift
fi

build=$(cd "$1" && pwd)
seconds=$2
runs=${3:--1}
shift $(( $# >= 3 ? 3 : 2 ))
here=$(cd "$(dirname "$0")" && pwd)
crashes=$build/fuzz-crashes
mkdir -p "$crashes"
# The seeds, made afresh; one folder per run, so that runs side by side do not meet.
seeds=$(mktemp -d "$build/fuzz-seeds.XXXXXX")
trap 'rm -rf "$seeds"' EXIT
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$here"/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

bash "$here/seeds.sh" "$build/bin/game.dat" "$seeds" "${targets[@]}"

# One target: its corpus filled with its seeds, then the run; its report goes to its own file.
run_target() {
    local target=$1 corpus=$build/fuzz-corpus/$1 log=$build/fuzz-$1.log started=$SECONDS
    # A smoke run keeps neither its corpus nor its log: a long run's log beside it stays whole.
    $smoke && corpus=$seeds/$target log=$seeds/fuzz-$target.log
    mkdir -p "$corpus"
    $smoke || cp -r "$seeds/$target/." "$corpus/"
    local limit timeout length note=""
    limit=$(sed -n 's|^// Malloc limit: \([0-9]*\) MB.*|\1|p' "$here/$target.cpp")
    timeout=$(sed -n 's|^// Timeout: \([0-9]*\) s.*|\1|p' "$here/$target.cpp")
    length=$(sed -n 's|^// Max length: \([0-9]*\) bytes.*|\1|p' "$here/$target.cpp")
    if [[ -z $timeout ]]; then
        echo "fuzz/$target.cpp has no \"// Timeout: N s\" line"
        return 1
    fi
    $smoke && timeout=$smoke_timeout
    if [[ -n $limit ]]; then note=", no allocation of $limit MB or more"; fi
    if [[ -n $length ]]; then note+=", inputs up to $length bytes"; fi
    echo "== fuzz_$target: ${seconds} s, ${runs} runs at most, $(ls "$corpus" | wc -l) inputs to start from," \
        "$timeout s an input$note"
    local status=0
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -runs="$runs" -timeout="$timeout" -rss_limit_mb=2048 \
        ${limit:+-malloc_limit_mb=$limit} ${length:+-max_len=$length -len_control=0} -print_final_stats=1 \
        -timeout_exitcode="$timed_out" -artifact_prefix="$crashes/$target-" "$corpus" 2>"$log" || status=$?
    if (( status != 0 )); then
        tail -60 "$log"
        if $smoke && (( status == timed_out )); then
            echo "fuzz_$target hung: an input still ran after $((timeout / 60)) minutes; it is in $crashes"
        else
            echo "fuzz_$target crashed; the input is in $crashes"
        fi
        return 1
    fi
    sed -n 's/^stat::number_of_executed_units: *\([0-9]*\)/\1 executions/p; s/^stat::peak_rss_mb: *\([0-9]*\)/\1 MB at most/p' \
        "$log" | tr '\n' ' '
    echo "in $((SECONDS - started)) s, no crash"
}

# FUZZ_PARALLEL targets run side by side (1 by default); each one's report is shown whole.
parallel=${FUZZ_PARALLEL:-1}
failed=0
pending=()
finish_oldest() {
    local target=${pending[0]}
    wait "${pids[$target]}" || failed=1
    cat "$seeds/report-$target"
    pending=("${pending[@]:1}")
}
declare -A pids
for target in "${targets[@]}"; do
    run_target "$target" >"$seeds/report-$target" 2>&1 &
    pids[$target]=$!
    pending+=("$target")
    if (( ${#pending[@]} >= parallel )); then finish_oldest; fi
done
while (( ${#pending[@]} > 0 )); do finish_oldest; done
exit $failed
