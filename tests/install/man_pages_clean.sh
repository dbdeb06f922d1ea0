#!/bin/sh
# man_pages_clean.sh PAGE...: groff's warnings on each manual page, a section an administrator
# looks for that the page lacks (ENVIRONMENT, FILES, EXIT STATUS), and every line of the page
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
  headings=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | grep -E '^[A-Z]' || true)
  for section in ENVIRONMENT FILES 'EXIT STATUS'; do
    if ! printf '%s\n' "$headings" | grep -qx "$section"; then
      echo "$page has no section $section"
      status=1
    fi
  done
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
