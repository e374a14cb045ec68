#!/usr/bin/env bash
# Takes docs/screenshots/event-editor.png, settings-editor.png,
# text-format.png, plugin-view.png, effect-ids.png and server-events.png: the program's windows
# on a virtual X display, with a small sample project (for server-events one without events,
# whose command and timer the scene makes in the windows).
# Usage: tests/eventscreenshots.sh [BUILD_DIR [SCENE:NAME ...]]   (default: build, all six)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target eventscreenshots lumavane lumavane_runtime --parallel "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A remembered window place of the user's own stays out of the pictures.
export XDG_CONFIG_HOME="$work/config"
# The program keeps Language.ini beside itself; the scene gets a copy of the
# program folder so that the build tree stays as it was.
cp -r "$build/dist" "$work/program"
rm -f "$work/program/Language.ini"

# U+2063 around each value, as a character reference: windows-1251 lacks it.
field() { printf '&#8291;:[%s]&#8291;' "$1"; }
events="рhр_mаiп_filе"
{
    printf '<?xml version="1.0" encoding="windows-1251"?>\r\n'
    printf '<plugin><settings name="Greeter" creator="Steve" version="1.2.0" site="example.com" '
    printf 'api="5.0.0" loading="POSTWORLD" main="Greeter\\Main"/><phpscripts><%s>' "$events"
    printf '<ev_1><actn id="1" args="%s"/><actn id="1" args="%s"/><actn id="1" args="%s"/></ev_1>' \
        "$(field '§aGreeter is enabled')" "$(field '§eHello from the server console!')" \
        "$(field '§7Version 1.2.0 by Steve')"
    printf '<ev_3><actn id="1" args="%s"/></ev_3>' "$(field '§cGreeter is disabled, goodbye')"
    printf '</%s></phpscripts></plugin>\r\n' "$events"
} | iconv -f UTF-8 -t WINDOWS-1251 > "$work/Greeter.lvx"
{
    printf '<?xml version="1.0" encoding="windows-1251"?>\r\n'
    printf '<plugin><settings name="ServerRules" creator="Steve" version="1.0.0" site="example.com" '
    printf 'api="5.0.0" loading="POSTWORLD" main="ServerRules\\Main"/><phpscripts><%s/>' "$events"
    printf '</phpscripts></plugin>\r\n'
} | iconv -f UTF-8 -t WINDOWS-1251 > "$work/ServerRules.lvx"

mkdir -p "$root/docs/screenshots"
scenes=("${@:2}")
((${#scenes[@]})) || scenes=(editor:event-editor settings:settings-editor textformat:text-format
    codeview:plugin-view effectids:effect-ids commands:server-events)
for scene in "${scenes[@]}"; do
    project=$work/Greeter.lvx
    [[ ${scene%%:*} == commands ]] && project=$work/ServerRules.lvx
    xvfb-run -a -s "-screen 0 1280x800x24" \
        "$build/tests/eventscreenshots" "$work/program" "$project" "${scene%%:*}" \
        "$root/docs/screenshots/${scene#*:}.png"
done
