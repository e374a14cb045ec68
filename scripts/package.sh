#!/usr/bin/env bash
# Builds the Debian package of Lumavane: build/lumavane_<version>_<arch>.deb.
#   --check  then installs it with apt as a user would, compiles the example
#            project with the installed lumavane-compile (as an unprivileged
#            user when run as root), checks the file type of a project and
#            validates the menu entry and the AppStream metainfo; at the end
#            the package is removed again
#   --keep   with --check: leave the package installed
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAVANE_BUILD_DIR:-$root/build}
check=0
keep=0
for arg in "$@"; do
    case $arg in
    --check) check=1 ;;
    --keep) keep=1 ;;
    *) echo "usage: $0 [--check [--keep]]" >&2; exit 2 ;;
    esac
done

setup=()
((check)) && setup=(--packaging)
"$root/scripts/setup.sh" "${setup[@]}"

rm -f "$build"/lumavane_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/lumavane_*.deb)
deb=${debs[0]}
echo "Package: $deb"
# What the Language menu needs besides the program: Qt's translations, a CJK font.
for recommended in qt6-translations-l10n fonts-wqy-microhei; do
    dpkg-deb -f "$deb" Recommends | grep -qw "$recommended" \
        || { echo "the package does not recommend $recommended" >&2; exit 1; }
done
((check)) || exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=120)
app_id=org.lumavane.Lumavane
scratch=$(mktemp -d)
cleanup() {
    ((keep)) || "${apt_get[@]}" purge lumavane >/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

step() { echo "== $*"; }

step "apt resolves its dependencies on a system that has none of them (simulated)"
compgen -G '/var/lib/apt/lists/*Packages*' >/dev/null || "${apt_get[@]}" update
: >"$scratch/no-packages"
apt-get -s -qq -o Dir::State::status="$scratch/no-packages" install "$deb" >/dev/null

step "apt install $deb"
"${apt_get[@]}" install "$deb" >/dev/null

step "the installed layout"
program_dir=/usr/lib/lumavane
for file in "$program_dir"/lumavane "$program_dir"/lumavane-compile "$program_dir"/design.dll \
    "$program_dir"/lumavane-network.so "$program_dir"/lumavane-compiler.so \
    "$program_dir"/bin/php/php "$program_dir"/bin/php/php.ini; do
    [ -e "$file" ] || { echo "missing: $file" >&2; exit 1; }
done
[ "$(readlink -f /usr/bin/lumavane)" = "$program_dir/lumavane" ]
[ "$(readlink -f /usr/bin/lumavane-compile)" = "$program_dir/lumavane-compile" ]
"$program_dir/bin/php/php" -r 'exit(extension_loaded("phar") && extension_loaded("yaml") ? 0 : 1);'

# The user of an installed program cannot write its folder.
run_as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 0777 "$scratch"
fi

step "lumavane starts and keeps Language.ini in the user's folder"
status=0
(cd "$scratch" && HOME="$scratch" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen \
    timeout 5 "${run_as[@]}" lumavane) || status=$?
# Still running when the time was up: it started and did not quit.
[ "$status" -eq 124 ] || { echo "lumavane ended with status $status" >&2; exit 1; }
[ -s "$scratch/.config/Lumavane/Language.ini" ]

step "lumavane-compile examples/HelloWorld.lvx from the installed path"
cp "$root/examples/HelloWorld.lvx" "$scratch/"
(cd "$scratch" && HOME="$scratch" "${run_as[@]}" lumavane-compile HelloWorld.lvx HelloWorld)
"$program_dir/bin/php/php" -d phar.readonly=1 -r '
    $phar = new Phar($argv[1]);
    $yml = yaml_parse($phar["plugin.yml"]->getContent());
    exit($yml["name"] === "HelloWorld" && isset($phar["src/HelloWorld/Main.php"]) ? 0 : 1);
' "$scratch/HelloWorld.phar"

step "desktop-file-validate"
desktop-file-validate "/usr/share/applications/$app_id.desktop"

step "appstreamcli validate"
appstreamcli validate "/usr/share/metainfo/$app_id.metainfo.xml"
mkdir "$scratch/root"
dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate-tree "$scratch/root"

step "a project opens in Lumavane"
type=$(gio info -a standard::content-type "$scratch/HelloWorld.lvx" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-lumavane-project ] || { echo "file type: $type" >&2; exit 1; }
handlers=$(gio mime application/x-lumavane-project)
[[ ${handlers%%$'\n'*} == *": $app_id.desktop" ]] || { echo "$handlers" >&2; exit 1; }

echo "Package check passed: $deb"
