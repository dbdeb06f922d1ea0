#!/usr/bin/env bash
# build_package.sh SOURCE_DIR FOLDER [OPTION...]: builds the Debian packages with
# dpkg-buildpackage (and the OPTIONs given to it) from a copy of the source as a clean clone
# holds it, in FOLDER/drilltutors, which is removed once the build has succeeded (it holds a
# whole build); the packages land in FOLDER, the build's words in FOLDER/build.log, whose end
# is shown when the build fails.
set -euo pipefail
source=$1
folder=$2
shift 2
rm -rf "$folder"
mkdir -p "$folder/drilltutors"
# The files git tracks and the new ones it does not ignore, as a commit of them would hold.
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
  done | xargs -0 cp -a --parents -t "$folder/drilltutors")
cd "$folder/drilltutors"
if ! dpkg-buildpackage -us -uc -j"${DRILL_JOBS:-$(nproc)}" "$@" >"$folder/build.log" 2>&1; then
  tail -n 60 "$folder/build.log"
  exit 1
fi
cd "$folder"
rm -rf "$folder/drilltutors"
ls "$folder"
