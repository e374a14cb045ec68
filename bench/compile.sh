#!/usr/bin/env bash
# Times lumavane-compile on the example project against a bare PHP script
# that packs the same two files the same way (SHA-1, GZ, stub, metadata),
# run in turn, and prints each one's median wall time, the median of the
# rounds' ratios and their middle half (25th to 75th percentile).
#
#   bench/compile.sh [PROGRAM_DIR] [RUNS]     (defaults: build/dist, 20)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dist=$(cd "${1:-$root/build/dist}" && pwd)
runs=${2:-20}
compiler=$dist/lumavane-compile
php=$dist/bin/php/php
project=$root/examples/HelloWorld.lvx
[ -x "$compiler" ] || { echo "no $compiler: build the project first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files to pack, as the compiler generates them.
"$compiler" "$project" "$work/reference.phar" >/dev/null
mkdir -p "$work/files"
"$php" -r '
$p = new Phar($argv[1]);
foreach (new RecursiveIteratorIterator($p) as $f) {
    $rel = substr($f->getPathname(), strlen("phar://" . $argv[1] . "/"));
    @mkdir(dirname($argv[2] . "/" . $rel), 0777, true);
    file_put_contents($argv[2] . "/" . $rel, file_get_contents($f->getPathname()));
}' "$work/reference.phar" "$work/files"

cat > "$work/bare.php" <<'PHP'
<?php
$dir = realpath($argv[1]);
$path = $argv[2];
@unlink($path);
$phar = new Phar($path);
$phar->setSignatureAlgorithm(Phar::SHA1);
$phar->setStub('<?php __HALT_COMPILER();');
$phar->setMetadata(["name" => "HelloWorld", "creationDate" => time()]);
$phar->startBuffering();
foreach (new RecursiveIteratorIterator(new RecursiveDirectoryIterator($dir, FilesystemIterator::SKIP_DOTS)) as $file) {
    $phar->addFile($file->getPathname(), ltrim(substr($file->getPathname(), strlen($dir)), "/"));
}
$phar->compressFiles(Phar::GZ);
$phar->stopBuffering();
PHP

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/compile.times"
: > "$work/bare.times"
for ((i = 0; i <= runs; i++)); do
    # Microseconds from bash itself: a clock program started in between
    # would be timed with each.
    start=${EPOCHREALTIME/./}
    "$compiler" "$project" "$work/out.phar" >/dev/null
    middle=${EPOCHREALTIME/./}
    "$php" -d phar.readonly=0 "$work/bare.php" "$work/files" "$work/bare.phar"
    end=${EPOCHREALTIME/./}
    # The first round warms the caches and is not counted.
    if ((i > 0)); then
        echo $((middle - start)) >> "$work/compile.times"
        echo $((end - middle)) >> "$work/bare.times"
    fi
done

compile_us=$(median < "$work/compile.times")
bare_us=$(median < "$work/bare.times")
paste "$work/compile.times" "$work/bare.times" | awk '{ printf "%.4f\n", $1 / $2 }' | sort -n > "$work/ratios"
ratio=$(median < "$work/ratios")
low=$(awk '{ v[NR] = $1 } END { print v[int((NR - 1) / 4) + 1] }' "$work/ratios")
high=$(awk '{ v[NR] = $1 } END { print v[int(3 * (NR - 1) / 4) + 1] }' "$work/ratios")
awk -v runs="$runs" -v c="$compile_us" -v b="$bare_us" -v r="$ratio" -v lo="$low" -v hi="$high" 'BEGIN {
    printf "runs:                %d each, in turn\n", runs
    printf "lumavane-compile:    %.1f ms (median wall time)\n", c / 1000
    printf "bare PHP packing:    %.1f ms (median wall time)\n", b / 1000
    printf "ratio compile/bare:  %.2f (median of the rounds; middle half %.2f to %.2f; goal <= 1.0)\n", r, lo, hi
}'
