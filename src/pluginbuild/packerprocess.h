#pragma once

// What lumavane-compile's starter (compilefront.cpp, without Qt) and the
// compiler it loads (lumavane-compiler.so) share: how PHP is started as the
// packer, and the packer handed over. Plain C++: the starter links no Qt.

// PHP below the program folder, with the program's php.ini and no scan folder
// (PHP_INI_SCAN_DIR empty): only our php.ini, since the system's extension
// folder would load some twenty modules that packing never uses. The guard
// against writing archives is switched off on the command line as well.
inline constexpr char PackerProgram[] = "bin/php/php";
inline constexpr char PackerSettings[] = "bin/php/php.ini";
inline constexpr char PackerScanFolderVariable[] = "PHP_INI_SCAN_DIR";
// PHP waits for the script's path on its input, then runs the script as if
// started on it; with nothing on its input it ends without packing. Once the
// script has run, PHP closes its output: the archive is complete, and the
// compiler can clean up while PHP itself ends (some milliseconds). How it
// ends still counts; what it might print while ending is not read.
inline constexpr char PackerBootstrap[]
    = "$script = stream_get_contents (STDIN); if ($script !== '') { require $script; "
      "fclose (STDOUT); fclose (STDERR); }";

// What follows "-c <PackerSettings>" on PHP's command line.
inline constexpr const char *PackerOptions[] = { "-d", "phar.readonly=0", "-r", PackerBootstrap };

// A packer started ahead, running the bootstrap: its process, the pipe to its
// input and the one from its output and errors together, which the receiver
// owns from then on.
struct LumavanePackerProcess
{
    int pid = -1; // -1: none
    int input = -1;
    int output = -1;
};

// The compiler's entry: lumavane-compile's main, with the packer it started,
// or null when it started none.
extern "C" {
using LumavaneCompileMain = int(int argc, char **argv, const LumavanePackerProcess *packer);
}
inline constexpr char LumavaneCompilerModule[] = "lumavane-compiler.so";
inline constexpr char LumavaneCompileEntry[] = "lumavaneCompileMain";
