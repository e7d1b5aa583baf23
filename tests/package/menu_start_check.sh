#!/bin/sh
# Starts the installed game from the home folder as the desktop's menu does,
# its entry's command in its entry's folder, and then as a command typed in the
# home folder. Each time the window must appear, the music must start (its
# files are found beside the program), the read-me link must ask for the
# installed read-me, and End must end the game with status 0.
# Usage, inside an X server: menu_start_check.sh <menu entry> <the read-me as shipped> <home folder>
set -u

entry=$1
readme=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../desktop/lib.sh"
check_name="menu start check"

HOME=$(cd "$3" && pwd)
export HOME
work=$HOME/.check
mkdir -p "$work/bin"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
has_sound() { [ -f "$1" ] && [ -n "$(tr -d '\000' < "$1" | head -c 1)" ]; }

# A stand-in for the desktop's opener that writes down what it was asked to open.
cat > "$work/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened"
EOS
chmod +x "$work/bin/xdg-open"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
folder=$(sed -n 's/^Path=//p' "$entry")
case $exec_line in
    "" | *%*) fail "the entry's command is '$exec_line'" ;;
esac
[ -d "$folder" ] || fail "the entry's folder '$folder' does not exist"

# start <folder or ""> <audio file>: the entry's command, from the home folder.
start() {
    cd "$HOME" || fail "no home folder"
    (
        [ -z "$1" ] || cd "$1" || exit 1
        set -f
        PATH="$work/bin:$PATH" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" exec $exec_line
    ) &
    pid=$!
    audio=$2
    find_window
    within 50 'has_sound "$audio"' || fail "no sound within 5 s of the start"
}

# The read-me link: it must ask for the installed read-me.
check_readme() {
    rm -f "$work/opened"
    xdotool mousemove $((x + link_cx)) $((y + link_cy)) click 1
    within 50 '[ -s "$work/opened" ]' || fail "the read-me link opened nothing"
    opened=$(head -n 1 "$work/opened")
    path=$(python3 -c 'import sys, urllib.parse as u; a = sys.argv[1]; print(u.unquote(u.urlparse(a).path) if a.startswith("file:") else a)' "$opened")
    cmp -s "$path" "$readme" || fail "the read-me link asked for '$opened'"
}

start "$folder" "$work/audio1.raw"
check_readme
end_game

start "" "$work/audio2.raw"
check_readme
end_game
echo "menu start check: all good"
