#!/usr/bin/env bash
# Soak of the short load test: runs server_tests' ServiceUnderLoad (1,000
# requests against a fresh vokabino-translate) RUNS times in a row (default 200)
# and counts the runs that failed, timed out (TIME_LIMIT seconds each, default
# 300), printed "terminate called" or left a service running behind them. The
# output of every failed run is kept in the log folder.
#
# Builds nothing: give it the build folder that holds tests/server/server_tests.
#
# usage: soak.sh BUILD_DIR [RUNS]     e.g. bench/load/soak.sh build/dev 200
# Exit status: 0 when every run passed cleanly, 1 otherwise, 2 on bad arguments.
set -u
if [ $# -lt 1 ] || [ ! -x "$1/tests/server/server_tests" ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-200}
limit=${TIME_LIMIT:-300}
tests="$build/tests/server/server_tests"
service="$build/server/vokabino-translate"
logs=$(mktemp -d /tmp/vokabino-soak-XXXXXX)

# Services of this build whose parent is gone: a test that died left them.
orphaned_services() {
  local pid
  for pid in $(pgrep -x vokabino-transl); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$service" ] || continue
    [ "$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null)" = 1 ] && echo "$pid"
  done
}

failed=0 terminated=0 timed_out=0 left=0
started=$(date +%s)
for ((i = 1; i <= runs; i++)); do
  log="$logs/run-$i.log"
  timeout --kill-after=10 "$limit" "$tests" --gtest_filter='ServiceUnderLoad.*' >"$log" 2>&1
  status=$?
  problem=""
  if grep -q "terminate called" "$log"; then
    problem+=" terminate"
    terminated=$((terminated + 1))
  fi
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    problem+=" timed-out"
    timed_out=$((timed_out + 1))
  elif [ $status -ne 0 ]; then
    problem+=" status-$status"
  fi
  orphans=$(orphaned_services)
  if [ -n "$orphans" ]; then
    problem+=" left-running:$(echo $orphans | tr ' ' ',')"
    left=$((left + 1))
    for pid in $orphans; do kill -KILL -- "-$pid" "$pid" 2>/dev/null; done
  fi
  if [ -n "$problem" ]; then
    failed=$((failed + 1))
    echo "run $i:$problem (log: $log)"
  else
    rm -f "$log"
  fi
done
echo "soak: $runs runs in $(($(date +%s) - started)) s, $failed failed" \
  "($terminated terminate, $timed_out timed out, $left left a service running); logs: $logs"
[ $failed -eq 0 ]
