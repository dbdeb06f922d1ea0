#!/bin/sh
# lintian_clean.sh FILE...: lintian's pedantic and experimental findings on the source and binary
# packages (a .changes file names them all); fails on any finding that debian/*lintian-overrides
# does not override with its reason, or when lintian cannot check the packages at all.
set -eu
status=0
report=$(lintian --pedantic --display-info --display-experimental \
  --fail-on error,warning,info,pedantic,experimental "$@" 2>&1) || status=$?
printf '%s\n' "$report"
exit $status
