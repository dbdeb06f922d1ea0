#!/bin/sh
# man_pages_clean.sh PAGE...: groff's warnings on each manual page, and every line of the page
# as a terminal of any width from 40 to 160 columns shows it that ends in a hyphen after a
# letter or digit: a word, path or option broken there cannot be copied whole. Fails on any.
set -eu
status=0
for page in "$@"; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
  width=40
  while [ $width -le 160 ]; do
    broken=$(groff -man -Tutf8 -P-cbou -rLL=${width}n "$page" 2>/dev/null |
      grep -E '[[:alnum:]](-|‐)$' || true)
    if [ -n "$broken" ]; then
      printf '%s at %s columns:\n%s\n' "$page" $width "$broken"
      status=1
    fi
    width=$((width + 1))
  done
done
exit $status
