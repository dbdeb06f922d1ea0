#!/bin/sh
# server_user_test.sh PACKAGES_DIR SCRATCH: the system user that drilltutors-server's postinst
# makes with systemd-sysusers from the package's sysusers.d file, and the state folder it makes
# with systemd-tmpfiles, made here in a scratch root the package is unpacked into: a system
# account with no login, its own group, the state folder as its home, the one the service runs
# as; the folder the user's own and closed to others; a second run (an upgrade) changes nothing.
set -eu
packages=$1
root=$2/root
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: systemd-sysusers writes the scratch root's account files as root only"
  exit 77
fi
fail() {
  echo "FAILED: $*"
  exit 1
}
rm -rf "$2"
mkdir -p "$root/etc"
dpkg-deb -x "$packages"/drilltutors-server_*.deb "$root"
dpkg-deb -e "$packages"/drilltutors-server_*.deb "$2/control"
grep -q 'systemd-sysusers drilltutors-server.conf' "$2/control/postinst" ||
  fail "the postinst does not make the user from the package's sysusers.d file"
grep -q 'systemd-tmpfiles --create drilltutors-server.conf' "$2/control/postinst" ||
  fail "the postinst does not make the state folder from the package's tmpfiles.d file"

systemd-sysusers --root="$root" drilltutors-server.conf
account=$(grep '^drilltutors:' "$root/etc/passwd") || fail "no user drilltutors made"
cp "$root/etc/passwd" "$2/passwd.first"
systemd-sysusers --root="$root" drilltutors-server.conf
cmp -s "$root/etc/passwd" "$2/passwd.first" || fail "a second run changed the accounts"

uid=$(echo "$account" | cut -d: -f3)
gid=$(echo "$account" | cut -d: -f4)
[ "$uid" -lt 1000 ] || fail "uid $uid is not a system account's"
[ "$(echo "$account" | cut -d: -f6)" = /var/lib/drilltutors ] || fail "home: $account"
[ "$(echo "$account" | cut -d: -f7)" = /usr/sbin/nologin ] || fail "a login shell: $account"
grep -q "^drilltutors:x:$gid:" "$root/etc/group" || fail "no group drilltutors of gid $gid"
grep -qx 'User=drilltutors' "$root/lib/systemd/system/drilltutors-server.service" ||
  fail "the service does not run as drilltutors"

systemd-tmpfiles --root="$root" --create drilltutors-server.conf
folder=$(stat -c '%u:%g %a' "$root/var/lib/drilltutors") || fail "no state folder made"
[ "$folder" = "$uid:$gid 750" ] || fail "the state folder is $folder, not $uid:$gid 750"
echo "made $account"
