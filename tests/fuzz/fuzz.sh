#!/usr/bin/env bash
# Runs the fuzz targets of a build folder.
#   fuzz.sh run BUILD SECONDS [TARGET...]
#                               every target (or those named) at once for SECONDS, from its
#                               committed corpus and seeds; what it learns goes
#                               to BUILD/fuzz/<target>/corpus, findings
#                               (crash-, leak-, timeout-, oom- files) and the
#                               log to BUILD/fuzz/<target>/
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
      dirs=("$root/tests/data/fuzz/$target")
      for seed in $(seeds "$target"); do dirs+=("$(realpath "$seed")"); done
      # One process per target, so each target uses a core; a finding
      # ends a process, and the next one goes on from the corpus.
      (cd "$work" && end=$((SECONDS + seconds)) && : > log &&
       while (( SECONDS + 5 < end )); do
         start=$SECONDS
         "$build/${target}_fuzz" "${options[@]}" -close_fd_mask=3 -dict="$root/tests/fuzz/$target.dict" \
           -max_len="$(max_len "$target")" -max_total_time=$((end - SECONDS)) corpus "${dirs[@]}" >> log 2>&1 || true
         (( SECONDS - start > 5 )) || break  # a seed that fails at once fails again
       done) &
    done
    wait
    for target in "${targets[@]}"; do
      work=$build/fuzz/$target
      findings=$(find "$work" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' \
                 -o -maxdepth 1 -name 'oom-*' | wc -l)
      echo "$target: $(ls "$work/corpus" | wc -l) corpus inputs, $findings findings;" \
           "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -1)"
    done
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
