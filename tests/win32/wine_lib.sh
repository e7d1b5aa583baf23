# Shared by the Wine check and the Reset soak: a Wine prefix of their own in a
# scratch folder, gone with the script, and the Windows game built and packed.
# Callers set $out (where builds and logs go) and source tests/desktop/lib.sh first.

# wine_scratch <name>: sets $tmp and a fresh WINEPREFIX in it; on exit the
# game ($pid), Wine and the folder go.
wine_scratch() {
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/pilora $1 XXXXXX")
    pid=
    export WINEPREFIX="$tmp/prefix"
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEDEBUG=-all
    trap 'wine_cleanup' EXIT
}

wine_cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    timeout 30 wineserver -k 2>/dev/null
    rm -rf "$tmp"
}

# build_windows_zips: builds both zips into $out/dist and sets $version.
build_windows_zips() {
    bash "$root/scripts/build-windows.sh" --no-install --out "$out" >"$out/build-windows.log" 2>&1 ||
        { tail -n 30 "$out/build-windows.log"; fail "the Windows build failed"; }
    version=$(bash "$root/scripts/version.sh") || fail "no version"
}
