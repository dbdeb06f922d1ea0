#!/usr/bin/env bash
# make-apt-repo.sh [--key KEY] [--url URL] [--suite SUITE] OUTDIR [PACKAGE.deb...]
#
# Writes a school's own signed apt repository into OUTDIR, or adds packages to the one there,
# so that the lab's PCs install the drill tutors with apt and get their updates with the rest
# of the system:
#   OUTDIR/pool/main/...                  the packages; kept across runs, so an older version
#                                         stays beside a newer one
#   OUTDIR/dists/SUITE/                   the indexes and the signed Release file, made anew
#   OUTDIR/drilltutors-archive-keyring.gpg  the public key, for /etc/apt/keyrings/ on each PC
#   OUTDIR/drilltutors.sources            the file for /etc/apt/sources.list.d/ on each PC
#
# The packages are those named, by default the binary packages that dpkg-buildpackage left
# beside this source folder (without the debug symbols' packages). The repository is signed
# by GnuPG with the key KEY (a fingerprint, or whatever names it in the keyring of GNUPGHOME),
# by default the key that DRILL_APT_KEY names. URL is where the PCs find OUTDIR (by default
# OUTDIR itself as a file: URL); SUITE defaults to "stable".
set -euo pipefail

usage() {
  sed -n '2p' "$0" | sed 's/^# /usage: /' >&2
  exit 2
}
fail() {
  echo "make-apt-repo.sh: $*" >&2
  exit 1
}

key=${DRILL_APT_KEY:-}
url=
suite=stable
while [ $# -gt 0 ]; do
  case $1 in
    --key) [ $# -ge 2 ] || usage; key=$2; shift 2 ;;
    --url) [ $# -ge 2 ] || usage; url=$2; shift 2 ;;
    --suite) [ $# -ge 2 ] || usage; suite=$2; shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || usage
outdir=$1
shift

[ -n "$key" ] || fail "no signing key: give --key KEY or set DRILL_APT_KEY"
# The suite names a folder and the URL goes into a file of lines: neither may leave its place.
[[ $suite =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]] || fail "the suite may hold letters, digits, . _ - only"
[[ $url != *[[:space:]]* ]] || fail "the URL may not hold blanks or line ends"
for tool in apt-ftparchive gpg dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages apt-utils, gnupg, dpkg)"
done
gpg --batch --list-secret-keys -- "$key" >/dev/null 2>&1 ||
  fail "GnuPG has no secret key $key${GNUPGHOME:+ in $GNUPGHOME}"

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  source_parent=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  for deb in "$source_parent"/*.deb; do
    [[ -f $deb && $deb != *-dbgsym_* ]] && packages+=("$deb")
  done
  [ ${#packages[@]} -gt 0 ] || fail "no packages given, and none in $source_parent"
fi

mkdir -p -- "$outdir"
outdir=$(cd -- "$outdir" && pwd)
[ -n "$url" ] || url=file:$outdir

for deb in "${packages[@]}"; do
  name=$(dpkg-deb --field "$deb" Package) || fail "$deb is not a Debian package"
  [[ $name =~ ^[a-z0-9][a-z0-9.+-]+$ ]] || fail "$deb: the package name $name is not a Debian name"
  folder=$outdir/pool/main/${name:0:1}/$name
  mkdir -p "$folder"
  cp -- "$deb" "$folder/"
  echo "added $(basename -- "$deb")"
done

# One index for each architecture the pool holds packages for; packages for all
# architectures are listed in each.
cd "$outdir"
mapfile -t architectures < <(find pool -name '*.deb' -exec dpkg-deb --field {} Architecture \; |
  grep -vx all | sort -u)
[ ${#architectures[@]} -gt 0 ] || architectures=(all)
rm -rf "dists/$suite"
for architecture in "${architectures[@]}"; do
  index=dists/$suite/main/binary-$architecture
  mkdir -p "$index"
  apt-ftparchive --arch "$architecture" packages pool/main >"$index/Packages"
  gzip -9nc "$index/Packages" >"$index/Packages.gz"
done

release_options=(
  -o "APT::FTPArchive::Release::Origin=drilltutors"
  -o "APT::FTPArchive::Release::Label=drilltutors"
  -o "APT::FTPArchive::Release::Suite=$suite"
  -o "APT::FTPArchive::Release::Codename=$suite"
  -o "APT::FTPArchive::Release::Components=main"
  -o "APT::FTPArchive::Release::Architectures=${architectures[*]}")
apt-ftparchive "${release_options[@]}" release "dists/$suite" >"dists/$suite/Release.new"
mv "dists/$suite/Release.new" "dists/$suite/Release"
gpg --batch --yes --local-user "$key" --clearsign -o "dists/$suite/InRelease" "dists/$suite/Release"
gpg --batch --yes --local-user "$key" --armor --detach-sign -o "dists/$suite/Release.gpg" \
  "dists/$suite/Release"

gpg --batch --export -- "$key" >drilltutors-archive-keyring.gpg
[ -s drilltutors-archive-keyring.gpg ] || fail "GnuPG exported no public key for $key"
cat >drilltutors.sources <<SOURCES
Types: deb
URIs: $url
Suites: $suite
Components: main
Signed-By: /etc/apt/keyrings/drilltutors-archive-keyring.gpg
SOURCES

echo "signed $outdir/dists/$suite for ${architectures[*]} with the key $key"
echo "on each PC: $outdir/drilltutors-archive-keyring.gpg into /etc/apt/keyrings/,"
echo "  $outdir/drilltutors.sources into /etc/apt/sources.list.d/, then"
echo "  apt-get update && apt-get install drilltutors"
