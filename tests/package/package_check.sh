#!/usr/bin/env bash
# The Debian package as a player meets it: made by scripts/package.sh in a
# build folder of its own, checked by lintian, installed with apt, its files
# and its command line looked at, started from its menu entry under a virtual
# screen, and purged without leaving a file behind. A failed step still purges.
# It installs into the system, so it needs root; it is skipped without root,
# and when pilora is already installed, which it would replace and purge.
# Usage: package_check.sh <source folder> <work folder> <version>
set -u -o pipefail

readonly skipped=77
source=$(cd "$1" && pwd)
work=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
start=$SECONDS

note() { echo "package check: $* ($((SECONDS - start)) s)"; }
fail() {
    echo "package check: $*" >&2
    exit 1
}
# show <log>: the end of a step's output, when the step failed.
show() { tail -n 40 "$1" >&2; }

if [ "$(id -u)" != 0 ]; then
    echo "package check: skipped, installing a package needs root"
    exit $skipped
fi
case $(dpkg-query -W -f='${db:Status-Status}' pilora 2>/dev/null) in
    "" | not-installed | config-files) ;;
    *)
        echo "package check: skipped, pilora is installed here and the check would replace it"
        exit $skipped
        ;;
esac

# The build folder is kept between runs; everything else is made afresh.
run=$work/run
rm -rf "$run"
mkdir -p "$run/out" "$run/home" || fail "cannot make $run"
# apt reads the package as its own unprivileged user.
chmod 755 "$work" "$run" "$run/out"

installed=
purge() { timeout 300 apt-get purge -y -q -o DPkg::Lock::Timeout=120 pilora; }
cleanup() {
    if [ -n "$installed" ]; then
        echo "package check: purging the package after the failure" >&2
        purge >"$run/apt-purge.log" 2>&1 || { show "$run/apt-purge.log"; echo "package check: the purge failed too" >&2; }
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

note "making the package"
timeout 1200 bash "$source/scripts/package.sh" --no-install --build "$work/build" --out "$run/out" \
    >"$run/package.log" 2>&1 || { show "$run/package.log"; fail "scripts/package.sh failed"; }
deb=$run/out/pilora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") was made, only: $(ls "$run/out")"

note "lintian"
timeout 300 lintian --fail-on error,warning "$deb" >"$run/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$run/lintian.log"
[ "$status" = 0 ] || fail "lintian found errors or warnings (status $status)"

# What of the package's paths were here before, to tell what the purge must take away.
dpkg-deb --fsys-tarfile "$deb" | tar -t --quoting-style=literal | sed 's|^\./|/|; s|/$||' |
    grep -v '^$' >"$run/contents" || fail "cannot read the package's contents"
while IFS= read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then printf '%s\n' "$path"; fi
done <"$run/contents" >"$run/there-before"

note "installing with apt"
installed=yes
DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb" \
    >"$run/apt-install.log" 2>&1 || { show "$run/apt-install.log"; fail "apt-get install failed"; }
[ "$(dpkg-query -W -f='${Version}' pilora)" = "$version" ] || fail "the installed version is not $version"
dpkg -L pilora >"$run/files" || fail "dpkg -L pilora failed"

id=io.github.pilora_game.pilora
entry=/usr/share/applications/$id.desktop
metainfo=/usr/share/metainfo/$id.metainfo.xml
program_dir=/usr/lib/games/pilora
data_dir=/usr/share/games/pilora
readme="お読みください.txt"
set -- /usr/games/pilora "$program_dir/pilora" "$entry" "$metainfo" \
    /usr/share/man/man6/pilora.6.gz /usr/share/doc/pilora/copyright /usr/share/doc/pilora/changelog.gz
for size in 16 22 24 32 48 64 128 256 512; do
    set -- "$@" "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
for name in 111.mid 222.mid lose3.mp3 "$readme" README-en.txt; do
    set -- "$@" "$data_dir/$name" "$program_dir/$name"
done
for path in "$@"; do
    grep -qxF "$path" "$run/files" || fail "the package holds no $path"
    [ -f "$path" ] || fail "$path is not on the disk"
done
# Where the program looks, the very files of the source tree.
for name in 111.mid 222.mid lose3.mp3; do
    cmp -s "$source/assets/sounds/$name" "$program_dir/$name" || fail "$program_dir/$name is not the game's $name"
done
for name in "$readme" README-en.txt; do
    cmp -s "$source/assets/readme/$name" "$program_dir/$name" || fail "$program_dir/$name is not the game's read-me"
done

desktop-file-validate "$entry" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "the AppStream data does not validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data has no release $version"
depends=$(dpkg-query -W -f='${Depends}' pilora)
for needed in libqt6widgets6 qt6-qpa-plugins libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 timgm6mb-soundfont \
    fonts-ipafont-gothic fonts-reggae fonts-mplus xdg-utils; do
    printf '%s\n' "$depends" | tr ',|' '\n\n' | grep -q "^ *$needed\( \|$\)" ||
        fail "the package does not depend on $needed: $depends"
done
page=$(MANWIDTH=80 timeout 60 man -P cat 6 pilora 2>/dev/null) || fail "man 6 pilora shows nothing"
for said in "$program_dir" "QT_LOGGING_RULES" "HOW TO PLAY"; do
    printf '%s\n' "$page" | grep -qF "$said" || fail "the man page does not mention $said"
done

note "the command line"
sh "$source/tests/desktop/command_line_check.sh" /usr/games/pilora "$version" || fail "the installed command line"

note "starting from the menu entry"
timeout 180 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    sh "$here/menu_start_check.sh" "$entry" "$source/assets/readme/$readme" "$run/home" ||
    fail "the game did not start and end from its menu entry"

note "purging with apt"
purge >"$run/apt-purge.log" 2>&1 || { show "$run/apt-purge.log"; fail "apt-get purge failed"; }
installed=
case $(dpkg-query -W -f='${db:Status-Status}' pilora 2>/dev/null) in
    "" | not-installed) ;;
    *) fail "pilora is still known to dpkg after the purge" ;;
esac
left=
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -e "$path" ] || [ -L "$path" ]; then
        grep -qxF "$path" "$run/there-before" || left="$left $path"
    fi
done <"$run/files"
[ -z "$left" ] || fail "left behind by the purge:$left"
note "all good"
