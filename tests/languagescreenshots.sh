#!/usr/bin/env bash
# Takes docs/screenshots/main-window-en.png and docs/screenshots/main-window-ru.png:
# the main window with the event script editor open, once in English (chosen
# from the Language menu, the built-in copy) and once in Russian (the defaults).
# Usage: tests/languagescreenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target languagescreenshots lumavane lumavane_runtime --parallel "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A remembered window place of the user's own stays out of the pictures.
export XDG_CONFIG_HOME="$work/config"

# U+2063 around each value, as a character reference: windows-1251 lacks it.
field() { printf '&#8291;:[%s]&#8291;' "$1"; }
events="рhр_mаiп_filе"
{
    printf '<?xml version="1.0" encoding="windows-1251"?>\r\n'
    printf '<plugin><settings name="Greeter" creator="Steve" version="1.2.0" site="example.com" '
    printf 'api="5.0.0" loading="POSTWORLD" main="Greeter\\Main"/><phpscripts><%s>' "$events"
    printf '<ev_1><actn id="1" args="%s"/><actn id="1" args="%s"/><actn id="1" args="%s"/>' \
        "$(field '§aGreeter is enabled')" "$(field '§eHello from the server console!')" \
        "$(field '§7Version 1.2.0 by Steve')"
    printf '<actn id="1" args="%s"/></ev_1>' "$(field '§bType /greet to say hello')"
    printf '<ev_2><actn id="1" args="%s"/></ev_2>' "$(field '§7Loading Greeter 1.2.0')"
    printf '<ev_3><actn id="1" args="%s"/></ev_3>' "$(field '§cGreeter is disabled, goodbye')"
    printf '</%s></phpscripts></plugin>\r\n' "$events"
} | iconv -f UTF-8 -t WINDOWS-1251 > "$work/Greeter.lvx"

mkdir -p "$root/docs/screenshots"
for language in en ru; do
    # A fresh copy of the program folder each time: the switch rewrites its
    # Language.ini, and no Server.ini means the built-in language files.
    rm -rf "$work/program"
    cp -r "$build/dist" "$work/program"
    rm -f "$work/program/Language.ini" "$work/program/Server.ini"
    xvfb-run -a -s "-screen 0 1280x800x24" \
        "$build/tests/languagescreenshots" "$work/program" "$work/Greeter.lvx" "$language" \
        "$root/docs/screenshots/main-window-$language.png"
done
