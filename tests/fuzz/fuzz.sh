#!/usr/bin/env bash
# Runs the fuzz targets of a build folder.
#   fuzz.sh run BUILD SECONDS [TARGET...]
#                               every target (or those named) at once for SECONDS,
#                               from BUILD/fuzz/<target>/corpus: the committed
#                               corpus, what earlier runs learned and the seeds
#                               that add coverage to them. Findings (crash-,
#                               leak-, timeout-, oom- files) and the logs go
#                               to BUILD/fuzz/<target>/. Fails when a target
#                               has a finding, turned its leak detection off,
#                               never got past loading its inputs, or ran
#                               fewer mutations than a floor of one a second.
#                               Template, Report and ScriptBase run in
#                               libFuzzer's fork mode.
#   fuzz.sh smoke BUILD MUTATIONS [TARGET...]
#                               every target (or those named) at once, in one
#                               process each, from its committed corpus alone,
#                               afresh in BUILD/fuzz-smoke/<target>, until it
#                               ran that many mutations after loading (CI:
#                               that the targets build, load their inputs and
#                               fuzz). Fails on a finding or on fewer
#                               mutations; a time-out of its own guards it.
#   fuzz.sh merge BUILD TARGET  cuts the committed corpus of the target to the
#                               inputs that add coverage, keeping the crash-
#                               and timeout- inputs that once found a fault
#   fuzz.sh replay BUILD        every committed input once through its target
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=$1
build=$(realpath "$2")
root=$PWD
targets=(Report ConfigFile ScriptBase Expression Template)
options=(-timeout=25 -rss_limit_mb=4096)

# Targets whose every new input leaves what the program keeps for the whole
# run (messages, tag names, unknown types), which libFuzzer's leak check
# takes for a leak until it turns itself off: they run in fork mode, each
# job a fresh process on a few inputs of the corpus. Report, the faster one,
# reaches that point too, after some ten thousand mutations; ScriptBase,
# whose scripts' messages fill the message pool and its list of repeated
# messages, after some fifteen thousand.
forked=(Template Report ScriptBase)

is_forked() {
  local target
  for target in "${forked[@]}"; do [ "$target" = "$1" ] && return 0; done
  return 1
}

# The log of a target's processes: the fuzzing processes' own, or in fork
# mode its jobs' (the parent's log repeats a job's log when it failed).
process_logs() {
  if is_forked "$1"; then cat "$2"/jobs/* 2>/dev/null || true; else cat "$2/log"; fi
}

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

# What the log of a target says over all its processes: the executions
# after loading (each a mutation, as long as no input is run twice for the
# leak check), and whether any process got that far; the log on standard
# input.
count_mutations() {
  awk '/^INFO: Seed:/ { if (inited >= 0) mutated += last - inited; inited = -1; last = 0 }
       /^#[0-9]+/ { last = substr($1, 2) + 0; if ($2 == "INITED") { inited = last; started = 1 } }
       /^Done [0-9]+ runs/ { last = $2 + 0 }
       END { if (inited >= 0) mutated += last - inited; print mutated + 0, started + 0 }
       BEGIN { inited = -1 }'
}

# The distinct inputs of a folder, by content.
distinct_inputs() {
  find "$1" -type f -exec sha1sum {} + | cut -d' ' -f1 | sort -u | wc -l
}

# The findings in a target's folder: the fuzzing process and the merge of
# the seeds both write them there.
findings_in() {
  find "$1" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l
}

# Seeds into the corpus folder $2 of the target $1, only those that add
# coverage to it; again only when the seeds changed since the last merge.
merge_seeds() {
  local work=$2/..
  gather_seeds "$1" "$work/seeds"
  local stamp
  stamp=$(cd "$work/seeds" && find . -type f -exec sha1sum {} + | sort | sha1sum | cut -d' ' -f1)
  [ "$(cat "$work/seeds-merged" 2>/dev/null)" = "$stamp" ] && return 0
  "$build/${1}_fuzz" "${options[@]}" -close_fd_mask=3 -max_len="$(max_len "$1")" -artifact_prefix="$work/" -merge=1 "$2" "$work/seeds" \
    > "$work/merge.log" 2>&1 || true
  # A seed that failed is merged again next time, to fail again.
  if (( $(findings_in "$work") == 0 )); then echo "$stamp" > "$work/seeds-merged"; fi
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

# The verdict of a target's folder $2 and its line, for a floor of $3
# mutations; sets failed when it failed.
judge() {
  local target=$1 work=$2 floor=$3 findings loaded mutated started added leaks verdict
  findings=$(findings_in "$work")
  loaded=$(cat "$work/loaded")
  read -r mutated started < <(process_logs "$target" "$work" | count_mutations)
  added=$(( $(distinct_inputs "$work/corpus") - loaded ))
  leaks=on
  # Not grep -q: the whole log is read, so the pipe fails only for grep.
  if process_logs "$target" "$work" | grep 'libFuzzer disabled leak detection' > /dev/null; then leaks=off; fi
  verdict=ok
  if (( findings )); then verdict="FAILED: $findings findings"
  elif (( ! started )); then verdict="FAILED: loaded its inputs for all of its time and never mutated one"
  elif [ $leaks = off ]; then verdict="FAILED: it turned its leak detection off"
  elif (( mutated < floor )); then verdict="FAILED: fewer mutations than the floor of $floor"
  fi
  [ "$verdict" = ok ] || failed=1
  echo "$target: $verdict; $loaded distinct inputs loaded, $mutated mutations run, $added inputs added," \
       "$findings findings, leak detection $leaks;" "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -1)"
}

case $mode in
  smoke)
    mutations=$3
    (( $# > 3 )) && targets=("${@:4}")
    # Too few mutations to reach what makes the run's own state grow: no
    # fork mode. libFuzzer counts the runs of loading too, up to two an input
    # (the second for the leak check): the bound leaves room for both.
    forked=()
    for target in "${targets[@]}"; do
      work=$build/fuzz-smoke/$target
      rm -rf "$work" && mkdir -p "$work/corpus"
      cp "tests/data/fuzz/$target"/* "$work/corpus/"
      distinct_inputs "$work/corpus" > "$work/loaded"
      (cd "$work" && "$build/${target}_fuzz" "${options[@]}" -close_fd_mask=3 -dict="$root/tests/fuzz/$target.dict" \
         -max_len="$(max_len "$target")" -runs=$(( 2 * $(ls corpus | wc -l) + mutations )) -max_total_time=900 corpus \
         > log 2>&1 || true) &
    done
    wait
    failed=0
    for target in "${targets[@]}"; do judge "$target" "$build/fuzz-smoke/$target" "$mutations"; done
    exit $failed
    ;;
  run)
    seconds=$3
    (( $# > 3 )) && targets=("${@:4}")
    for target in "${targets[@]}"; do
      work=$build/fuzz/$target
      mkdir -p "$work/corpus"
      rm -rf "$work"/log "$work"/merge.log "$work"/jobs
      mkdir "$work/jobs"
      # The committed inputs are in the corpus, so that the merge of the
      # seeds counts what they cover; their names are their contents'.
      cp -n "tests/data/fuzz/$target"/* "$work/corpus/"
      (merge_seeds "$target" "$work/corpus"
       distinct_inputs "$work/corpus" > "$work/loaded"
       # One process per target, so each target uses a core; a finding
       # ends a process, and the next one goes on from the corpus.
       cd "$work" && end=$((SECONDS + seconds)) && : > log &&
       while (( SECONDS + 5 < end )); do
         start=$SECONDS
         (name=$build/${target}_fuzz fork=()
          if is_forked "$target"; then
            export FUZZ_JOB_TARGET=$name FUZZ_JOB_LOGS=$work/jobs
            name=$root/tests/fuzz/fuzz-job.sh fork=(-fork=1)
          fi
          exec -a "$name" "$build/${target}_fuzz" "${options[@]}" "${fork[@]}" -close_fd_mask=3 \
            -dict="$root/tests/fuzz/$target.dict" -max_len="$(max_len "$target")" -max_total_time=$((end - SECONDS)) corpus) \
           >> log 2>&1 || true
         (( SECONDS - start > 5 )) || break  # an input that fails at once fails again
         read -r _ started < <(process_logs "$target" "$work" | count_mutations)
         (( started )) || break  # so does one that fails before the first mutation
       done) &
    done
    wait
    failed=0
    for target in "${targets[@]}"; do judge "$target" "$build/fuzz/$target" "$seconds"; done
    exit $failed
    ;;
  merge)
    target=$3
    committed=tests/data/fuzz/$target
    fresh=$(mktemp -d)
    # An input stays for an edge that no other reaches, not for reaching one
    # more often: so the corpus loads in seconds.
    "$build/${target}_fuzz" "${options[@]}" -close_fd_mask=3 -max_len="$(max_len "$target")" -use_counters=0 -artifact_prefix="$build/merge-$target-" -merge=1 "$fresh" \
      "$committed" > "$build/merge-$target.log" 2>&1
    # The inputs that once found a fault stay, whatever they cover.
    find "$committed" -maxdepth 1 -type f ! -name 'crash-*' ! -name 'timeout-*' -delete
    cp "$fresh"/* "$committed/"
    for kept in "$committed"/crash-* "$committed"/timeout-*; do
      if [ -f "$kept" ]; then rm -f "$committed/$(sha1sum < "$kept" | cut -d' ' -f1)"; fi
    done
    rm -rf "$fresh"
    echo "$target: $(ls "$committed" | wc -l) inputs kept"
    ;;
  replay)
    for target in "${targets[@]}"; do
      echo "replay $target: $(ls "tests/data/fuzz/$target" | wc -l) inputs"
      "$build/${target}_fuzz" "${options[@]}" -runs=0 "tests/data/fuzz/$target" 2>&1 | tail -2
      [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
    done
    ;;
  *) echo "usage: $0 run BUILD SECONDS [TARGET...] | smoke BUILD MUTATIONS [TARGET...] | merge BUILD TARGET | replay BUILD" >&2; exit 2 ;;
esac
