#!/bin/sh
# lintian_clean.sh DEB: lintian's findings on the package; fails on any error, or when lintian
# cannot check the package at all.
set -eu
status=0
report=$(lintian --fail-on error "$@" 2>&1) || status=$?
printf '%s\n' "$report"
exit $status
