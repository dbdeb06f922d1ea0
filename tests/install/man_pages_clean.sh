#!/bin/sh
# man_pages_clean.sh PAGE...: groff's warnings on each manual page; fails on any.
set -eu
status=0
for page in "$@"; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
done
exit $status
