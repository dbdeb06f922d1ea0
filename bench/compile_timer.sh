#!/usr/bin/env bash
# A compiler launcher (CMAKE_CXX_COMPILER_LAUNCHER) that appends each compile unit's wall time
# to the file $DRILL_COMPILE_TIMES, one line "<seconds> <object file>", for bench/run.sh.
start=$EPOCHREALTIME
"$@"
status=$?
end=$EPOCHREALTIME
object=
previous=
for argument in "$@"; do
  [ "$previous" = -o ] && object=$argument
  previous=$argument
done
awk -v start="$start" -v end="$end" -v object="$object" \
  'BEGIN { printf "%.2f %s\n", end - start, object }' >> "${DRILL_COMPILE_TIMES:-/dev/null}"
exit $status
