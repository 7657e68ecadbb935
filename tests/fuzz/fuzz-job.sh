#!/usr/bin/env bash
# One process of a target that fuzz.sh runs in libFuzzer's fork mode: the
# fork mode starts every job (and its merges) under the name its own
# process was started with, which fuzz.sh makes this script's. The job's
# log is kept in FUZZ_JOB_LOGS (libFuzzer deletes its copy), so that the
# jobs' loads, mutations and leak checks can be counted.
log=$(mktemp "$FUZZ_JOB_LOGS/job.XXXXXX")
"$FUZZ_JOB_TARGET" "$@" > "$log" 2>&1
status=$?
cat "$log"
exit $status
