#!/usr/bin/env bash
# Runs the fuzz targets of a build folder.
#   fuzz.sh run BUILD SECONDS [TARGET...]
#                               every target (or those named) at once for SECONDS, from its
#                               committed corpus and seeds; what it learns goes
#                               to BUILD/fuzz/<target>/corpus, findings
#                               (crash-, leak-, timeout-, oom- files) and the
#                               log to BUILD/fuzz/<target>/. Fails when a target
#                               has a finding, never got past its inputs to its
#                               first mutation, or mutated fewer inputs than a
#                               floor of one a second.
#   fuzz.sh replay BUILD        every committed input once through its target
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=$1
build=$(realpath "$2")
root=$PWD
targets=(Report ConfigFile ScriptBase Expression Template)
options=(-timeout=25 -rss_limit_mb=4096)

# Seed folders besides the committed corpus tests/data/fuzz/<target>.
seeds() {
  case $1 in
    Report|Template) echo tests/data/blocks tests/data/driver tests/data/merge tests/data/template tests/data/values \
              tests/data/reports examples ;;
    ConfigFile) echo config tests/data/configobjects tests/data/values ;;
    ScriptBase) echo tests/data/scripts tests/data/template ;;
    Expression) ;;
  esac
}

# Test inputs that exist to hit a bound of the interpreter (a value of 16 MB,
# a recursion) take seconds each, a good part of libFuzzer's time-out: they
# stay out of the seeds, the normal tests run them.
slow_seeds=(tests/data/template/limits)

# Copies the seeds of a target into the folder $2, one file each, without
# the slow ones.
gather_seeds() {
  local prune=() dir file
  for dir in "${slow_seeds[@]}"; do prune+=(-path "$dir" -prune -o); done
  rm -rf "$2" && mkdir -p "$2"
  for dir in $(seeds "$1"); do
    find "$dir" "${prune[@]}" -type f -print | while read -r file; do cp "$file" "$2/${file//\//_}"; done
  done
}

# What the log of a target says over all its processes: the inputs run, the
# inputs mutated (run after the first process that finished loading its
# inputs), and whether any process got that far.
count_runs() {
  awk '/^INFO: Seed:/ { if (inited >= 0) mutated += last - inited; runs += last; inited = -1; last = 0 }
       /^#[0-9]+/ { last = substr($1, 2) + 0; if ($2 == "INITED") { inited = last; started = 1 } }
       /^Done [0-9]+ runs/ { last = $2 + 0 }
       END { if (inited >= 0) mutated += last - inited; runs += last; print runs + 0, mutated + 0, started + 0 }
       BEGIN { inited = -1 }' "$1"
}

# Inputs beyond these lengths cost more than they find.
max_len() {
  case $1 in
    Report|Template) echo 4096 ;;
    ConfigFile) echo 2048 ;;
    ScriptBase) echo 4096 ;;
    Expression) echo 512 ;;
  esac
}

case $mode in
  run)
    seconds=$3
    (( $# > 3 )) && targets=("${@:4}")
    for target in "${targets[@]}"; do
      work=$build/fuzz/$target
      mkdir -p "$work/corpus"
      ls "$work/corpus" | wc -l > "$work/corpus-before"
      gather_seeds "$target" "$work/seeds"
      # One process per target, so each target uses a core; a finding
      # ends a process, and the next one goes on from the corpus.
      (cd "$work" && end=$((SECONDS + seconds)) && : > log &&
       while (( SECONDS + 5 < end )); do
         start=$SECONDS
         "$build/${target}_fuzz" "${options[@]}" -close_fd_mask=3 -dict="$root/tests/fuzz/$target.dict" \
           -max_len="$(max_len "$target")" -max_total_time=$((end - SECONDS)) corpus \
           "$root/tests/data/fuzz/$target" seeds >> log 2>&1 || true
         (( SECONDS - start > 5 )) || break  # a seed that fails at once fails again
         read -r _ _ started < <(count_runs log)
         (( started )) || break  # so does a seed that fails before the first mutation
       done) &
    done
    wait
    failed=0
    for target in "${targets[@]}"; do
      work=$build/fuzz/$target
      findings=$(find "$work" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' \
                 -o -maxdepth 1 -name 'oom-*' | wc -l)
      read -r runs mutated started < <(count_runs "$work/log")
      added=$(( $(ls "$work/corpus" | wc -l) - $(cat "$work/corpus-before") ))
      verdict=ok
      if (( findings )); then verdict="FAILED: $findings findings"
      elif (( ! started )); then verdict="FAILED: never got past its inputs to the first mutation"
      elif (( mutated < seconds )); then verdict="FAILED: fewer mutated inputs than the floor of $seconds"
      fi
      [ "$verdict" = ok ] || failed=1
      echo "$target: $verdict; $runs inputs run, $mutated of them mutated, $added added to the corpus;" \
           "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -1)"
    done
    exit $failed
    ;;
  replay)
    for target in "${targets[@]}"; do
      echo "replay $target: $(ls "tests/data/fuzz/$target" | wc -l) inputs"
      "$build/${target}_fuzz" "${options[@]}" -runs=0 "tests/data/fuzz/$target" 2>&1 | tail -2
      [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
    done
    ;;
  *) echo "usage: $0 run BUILD SECONDS [TARGET...] | replay BUILD" >&2; exit 2 ;;
esac
