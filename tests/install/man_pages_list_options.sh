#!/bin/sh
# man_pages_list_options.sh PAGE PROGRAM [ARGUMENT...]: every option that `PROGRAM ARGUMENT...
# --help` lists must be in the manual page PAGE, so that a new option is documented.
set -eu
page=$1
shift
options=$("$@" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
text=$(groff -man -Tutf8 -P-cbou -rLL=200n "$page" 2>/dev/null)
status=0
for option in $options; do
  if ! printf '%s\n' "$text" | grep -qE -- "$option([^a-z-]|\$)"; then
    echo "$page does not name $option, which $* --help lists"
    status=1
  fi
done
exit $status
