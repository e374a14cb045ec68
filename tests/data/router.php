<?php
// Router for PHP's built-in server: the program's web server (web/) plus the
// answers a download must survive.

// Pieces sent at once, past the server's output buffer.
function send(string $bytes): void
{
    echo $bytes;
    while (ob_get_level() > 0)
        ob_end_flush();
    flush();
}

$path = parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH);
$web = __DIR__ . '/../../web';

if (preg_match('#^/lumavane/languages/([A-Za-z]+\.ini)$#', $path, $m) || $path === '/lumavane/empty.txt') {
    $file = $path === '/lumavane/empty.txt' ? "$web/lumavane/empty.txt" : "$web/lumavane/languages/$m[1]";
    if (!is_file($file)) {
        http_response_code(404);
        exit;
    }
    header('Content-Type: application/octet-stream');
    readfile($file);
    exit;
}

// The language files behind a first path segment that says how the answer
// goes: the program's server address may carry a base path.
if (preg_match('#^/([a-z]+)/lumavane/languages/([A-Za-z]+\.ini)$#', $path, $m)) {
    $file = "$web/lumavane/languages/$m[2]";
    switch ($m[1]) {
    case 'moved':
        header("Location: /lumavane/languages/$m[2]", true, 302);
        exit;
    case 'silent':
        // No answer until long after the client's limit.
        sleep(5);
        exit;
    case 'huge':
        // One byte over the 1 MiB a language file may have.
        header('Content-Type: application/octet-stream');
        echo str_repeat(';', 1024 * 1024 + 1);
        exit;
    case 'late':
        // Answers, but only after a while.
        usleep(700000);
        readfile($file);
        exit;
    case 'partial':
        echo "\xEF\xBB\xBF[BUTTONS]\r\nbtn3=Partial event\r\nbtn12=Partial blocks\r\n\r\n",
            "[RDOBTN]\r\nrdobtn2=Partial black\r\n\r\n[OTHR]\r\nothr1=Partial plugin\r\n";
        exit;
    case 'echo':
        // A language file that shows what the request carried, and a cookie
        // for the next one.
        header('Set-Cookie: lumavane_visit=seen; Path=/');
        echo "[BUTTONS]\r\n";
        echo 'btn3=', $_SERVER['HTTP_ACCEPT'] ?? '', "\r\n";
        echo 'btn4=', $_SERVER['HTTP_USER_AGENT'] ?? '', "\r\n";
        echo 'btn5=', $_SERVER['HTTP_COOKIE'] ?? '', "\r\n";
        exit;
    }
}

switch ($path) {
case '/partial.ini':
    echo "\xEF\xBB\xBF[MSG]\r\nmsg7=Partial seven\r\n\r\n[EVNT]\r\nevnt1=Partial one\r\n\r\n";
    break;
case '/utf8.ini':
    // As a Linux editor saves it: UTF-8 without a byte-order mark.
    echo "[MSG]\r\nmsg7=Закройте окна\r\n\r\n[EVNT]\r\nevnt1=При включении\r\n";
    break;
case '/portal':
    // A hotspot's login page, sent instead of whatever was asked for.
    header('Content-Type: text/html');
    echo "<html><body><form>\n[Sign in]\nuser=\n<input name=\"btn1\">\n</form></body></html>\n";
    break;
case '/page.html':
    header('Content-Type: text/html');
    echo "<!DOCTYPE html>\n<html><body>Hello</body></html>\n";
    break;
case '/redirect':
    header('Location: /lumavane/languages/English.ini', true, 302);
    break;
case '/slow':
    // No answer at all until long after the client's limit.
    sleep(6);
    echo "late";
    break;
case '/drip':
    // An answer that keeps coming, a byte at a time, for far longer than the limit.
    header('Content-Type: text/plain');
    for ($i = 0; $i < 100; $i++) {
        send('x');
        usleep(300000);
    }
    break;
case '/big':
    // ?size=N bytes, announced in Content-Length.
    $size = (int)($_GET['size'] ?? 0);
    header('Content-Length: ' . $size);
    echo str_repeat('a', $size);
    break;
case '/nocontent':
    http_response_code(204);
    break;
case '/short':
    // Fewer bytes than announced, then the connection closes.
    header('Content-Length: 100');
    echo "\xEF\xBB\xBF[MSG]\r\nmsg7=Cut short\r\n";
    break;
case '/stream':
    // ?size=N bytes in 64 KiB pieces, no Content-Length.
    $size = (int)($_GET['size'] ?? 0);
    while ($size > 0) {
        $n = min($size, 65536);
        send(str_repeat('b', $n));
        $size -= $n;
    }
    break;
case '/headers':
    header('Content-Type: text/plain');
    foreach (['Accept', 'User-Agent', 'Cookie'] as $name) {
        $key = 'HTTP_' . strtoupper(str_replace('-', '_', $name));
        echo $name, ': ', $_SERVER[$key] ?? '', "\n";
    }
    break;
case '/setcookie':
    header('Set-Cookie: lumavane_test=c00k1e; Path=/');
    echo 'ok';
    break;
default:
    http_response_code(404);
    echo 'Not here';
}
