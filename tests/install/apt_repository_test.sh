#!/bin/sh
# apt_repository_test.sh PROJECT_DIR PACKAGES_DIR SCRATCH: makes a signed repository of the
# built package with scripts/make-apt-repo.sh and a key made for the test, installs from it
# with apt-get into a scratch root set up as a lab PC would be (the repository's sources file
# and keyring), then adds a newer version and upgrades to it, the administrator's settings
# kept. A repository signed by a key the PC does not trust is refused. Needs root (dpkg).
set -eu
project=$1
packages=$2
scratch=$3
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing with dpkg, even into a scratch root, needs root"
  exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"

deb=$(ls "$packages"/drilltutors_*.deb)
version=$(dpkg-deb --field "$deb" Version)

# The school's key, and a stranger's.
export GNUPGHOME="$scratch/gnupg"
mkdir -m 700 "$GNUPGHOME"
for who in school stranger; do
  gpg --batch --quiet --passphrase '' --quick-gen-key "$who <apt@$who.test>" ed25519 sign never
done
fingerprint() { gpg --batch --with-colons --list-secret-keys "$1" | awk -F: '/^fpr/ { print $10; exit }'; }

"$project/scripts/make-apt-repo.sh" --key "$(fingerprint school)" repo "$deb"

# The PC: a root with dpkg's database, holding what this machine has installed (so that the
# package's dependencies are met), and apt's files, all of its own.
root=$scratch/root
mkdir -p "$root/etc/apt/sources.list.d" "$root/etc/apt/keyrings" "$root/etc/apt/apt.conf.d" \
  "$root/etc/apt/preferences.d" "$root/etc/apt/trusted.gpg.d" "$root/var/lib/apt/lists/partial" \
  "$root/var/cache/apt/archives/partial" "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" \
  "$root/var/log/apt"
awk -v RS= -v ORS='\n\n' '!/^Package: drilltutors\n/' /var/lib/dpkg/status >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
cat >apt.conf <<CONF
Dir "$root/";
Dir::State::status "$root/var/lib/dpkg/status";
Dir::Etc "$root/etc/apt/";
Dir::Log "$root/var/log/apt/";
DPkg::Options { "--root=$root"; "--log=$root/var/log/dpkg.log"; };
DPkg::Post-Invoke "";
DPkg::Pre-Invoke "";
DPkg::Pre-Install-Pkgs "";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$scratch/apt.conf"
cp repo/drilltutors-archive-keyring.gpg "$root/etc/apt/keyrings/"
sed "s|/etc/apt/keyrings/|$root/etc/apt/keyrings/|" repo/drilltutors.sources \
  >"$root/etc/apt/sources.list.d/drilltutors.sources"

installed() { dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${Version}' drilltutors; }
fail() {
  echo "FAILED: $*"
  exit 1
}
# apt's and dpkg's words go to apt.log, shown when a step fails. dpkg warns there of every
# package of this machine whose file list the scratch root does not have.
apt() {
  echo "apt-get $*" >>apt.log
  # An index that cannot be fetched or checked is an error, not a warning.
  DEBIAN_FRONTEND=noninteractive apt-get -q -y -o APT::Update::Error-Mode=any "$@" >>apt.log 2>&1 ||
    { grep -v "files list file for package" apt.log; fail "apt-get $*"; }
}

apt update
apt install drilltutors
[ "$(installed)" = "$version" ] || fail "installed $(installed), not $version"
[ -x "$root/usr/lib/drilltutors/menu" ] || fail "the programs are not in $root/usr/lib/drilltutors"
"$root/usr/bin/drilltutors" --version | grep -qx "drilltutors .*" || fail "drilltutors does not run"

# The administrator sets the lab's folder; a newer version is put into the repository.
echo "class_folder = /srv/lab" >>"$root/etc/drilltutors/drilltutors.conf"
newer=$version+upgrade.test
mkdir unpacked
dpkg-deb -R "$deb" unpacked
sed -i "s/^Version: .*/Version: $newer/" unpacked/DEBIAN/control
dpkg-deb --root-owner-group -b unpacked "drilltutors_${newer}_amd64.deb" >/dev/null
"$project/scripts/make-apt-repo.sh" --key "$(fingerprint school)" repo "drilltutors_${newer}_amd64.deb"

apt update
apt upgrade
[ "$(installed)" = "$newer" ] || fail "upgraded to $(installed), not $newer"
grep -qx "class_folder = /srv/lab" "$root/etc/drilltutors/drilltutors.conf" ||
  fail "the upgrade lost the administrator's setting"

# The same repository signed by a key the PC does not trust: apt refuses its indexes.
"$project/scripts/make-apt-repo.sh" --key "$(fingerprint stranger)" repo \
  "drilltutors_${newer}_amd64.deb" >/dev/null
if apt-get -q -o APT::Update::Error-Mode=any update >update.log 2>&1 || ! grep -q NO_PUBKEY update.log; then
  cat update.log
  fail "apt took, or did not name the key of, a repository signed by an untrusted key"
fi
echo "installed $version from the repository and upgraded to $newer"
