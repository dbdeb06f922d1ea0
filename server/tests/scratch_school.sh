#!/usr/bin/env bash
# A school server of a test's own: a new SQLite store in a fresh temporary folder, with the
# teacher "teacher" and one class, and the server on 127.0.0.1 at a port the system picks.
#
#   server/tests/scratch_school.sh SERVER_PROGRAM [SITE_FOLDER] [CLASS_NAME]
#
# Prints `key=value` lines once the server listens (url, class_code, teacher, password_file,
# store, folder, pid: the server's), then stays until SIGTERM or SIGINT, when it stops the
# server and removes the folder. The teacher's password is in the file password_file names
# (mode 0600), never printed. SCRATCH_SCHOOL_STORE, when set, is the store to use instead
# (an empty PostgreSQL database: postgresql:CONNINFO).
set -euo pipefail
server=${1:?usage: scratch_school.sh SERVER_PROGRAM [SITE_FOLDER] [CLASS_NAME]}
site=${2:-}
class_name=${3:-Class 7A}
folder=$(mktemp -d "${TMPDIR:-/tmp}/scratch-school.XXXXXX")
server_pid=
stop() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$folder"
}
trap stop EXIT
trap 'exit 0' TERM INT

store=${SCRATCH_SCHOOL_STORE:-sqlite:$folder/school.db}
(umask 077 && head -c 18 /dev/urandom | base64 | tr '+/' '-_' >"$folder/password")
"$server" --store "$store" --add-teacher teacher <"$folder/password" >/dev/null
class_code=$("$server" --store "$store" --add-class "$class_name" --teacher teacher |
  sed -n 's/.*code \([A-Z0-9]\{3\}-[A-Z0-9]\{4\}\).*/\1/p')
site_option=()
[ -n "$site" ] && site_option=(--site "$site")
"$server" --store "$store" --listen 127.0.0.1:0 "${site_option[@]}" >"$folder/server.out" 2>"$folder/server.err" &
server_pid=$!
url=
for _ in $(seq 200); do
  url=$(sed -n 's/^listening on //p' "$folder/server.out")
  [ -n "$url" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$url" ]; then
  echo "the school server did not start:" >&2
  cat "$folder/server.err" >&2
  exit 1
fi
printf 'url=%s\nclass_code=%s\nteacher=teacher\npassword_file=%s\nstore=%s\nfolder=%s\npid=%s\n' \
  "$url" "$class_code" "$folder/password" "$store" "$folder" "$server_pid"
wait "$server_pid"
