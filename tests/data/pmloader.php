<?php

/*
 * Loads a plugin archive the way a PocketMine server does and runs its life
 * cycle once, so that a test sees whether a compiled plugin really loads.
 *
 *   php pmloader.php ARCHIVE.phar [SERVER_API]
 *
 * SERVER_API is the API version of the server it plays, 5.0.0 when not
 * given. It applies that server's rules to plugin.yml: the name's characters
 * and restricted words, the main class outside the PocketMine namespace, the
 * API's form and whether the plugin's API fits the server's. The plugin base
 * follows that server's generation: from 4 on, the life-cycle methods are
 * declared ": void" as PocketMine 4 and 5 declare them, so a plugin without
 * those return types dies with PHP's fatal error as it would on such a server.
 *
 * On success prints one JSON object: the description read from plugin.yml
 * and "log", every message the plugin gave its logger as [step, message].
 * A plugin the server would refuse ends the script with the reason on
 * stderr and exit status 1.
 */

declare(strict_types=1);

namespace {
    // The server turns every notice and warning into an exception.
    ini_set('display_errors', 'stderr');
    error_reporting(E_ALL);
    set_error_handler(static function (int $severity, string $message, string $file, int $line) : bool {
        throw new \ErrorException($message, 0, $severity, $file, $line);
    });

    function refuse(string $reason) : never
    {
        fwrite(STDERR, "Could not load plugin: $reason\n");
        exit(1);
    }

    // major.minor.patch with an optional suffix, split up; null for anything else.
    function baseVersion(string $version) : ?array
    {
        if (preg_match('/^(\d+)\.(\d+)\.(\d+)(?:-(.*))?$/', $version, $m) !== 1) {
            return null;
        }
        return [(int) $m[1], (int) $m[2], (int) $m[3]];
    }

    // A plugin fits a server of its major whose minor and patch are not older.
    function fitsServer(array $plugin, array $server) : bool
    {
        return $plugin[0] === $server[0]
            && ($plugin[1] < $server[1] || ($plugin[1] === $server[1] && $plugin[2] <= $server[2]));
    }

    // plugin.yml as the server's plugin description reads it.
    function readDescription(string $yaml, array $serverApi) : array
    {
        try {
            $map = yaml_parse($yaml);
        } catch (\ErrorException $e) {
            refuse('plugin.yml: ' . $e->getMessage());
        }
        if (!is_array($map)) {
            refuse('plugin.yml is not a mapping');
        }
        foreach (['name', 'version', 'main', 'api'] as $key) {
            if (!isset($map[$key])) {
                refuse("plugin.yml has no \"$key\" key");
            }
        }
        foreach (['name', 'main'] as $key) {
            if (!is_string($map[$key])) {
                refuse("\"$key\" in plugin.yml is not a string");
            }
        }
        // Typed string properties under strict types: anything else is fatal.
        foreach (['author', 'website', 'load'] as $key) {
            if (isset($map[$key]) && !is_string($map[$key])) {
                refuse("\"$key\" in plugin.yml is not a string");
            }
        }
        if (preg_match('/^[A-Za-z0-9 _.-]+$/', $map['name']) !== 1) {
            refuse('Invalid Plugin name');
        }
        if (!is_scalar($map['version'])) {
            refuse('"version" in plugin.yml is not a scalar');
        }
        if (stripos($map['main'], 'pocketmine\\') === 0) {
            refuse('Invalid Plugin main, cannot start within the PocketMine namespace');
        }
        foreach (['pocketmine', 'minecraft', 'mojang'] as $word) {
            if (stripos($map['name'], $word) !== false) {
                refuse('Restricted name');
            }
        }
        $api = array_map('strval', (array) $map['api']);
        $fits = false;
        foreach ($api as $version) {
            $base = baseVersion($version);
            if ($base === null) {
                refuse("Invalid API version \"$version\"");
            }
            $fits = $fits || fitsServer($base, $serverApi);
        }
        if (!$fits) {
            refuse('Incompatible API version ' . implode(', ', $api));
        }
        $load = strtoupper($map['load'] ?? 'POSTWORLD');
        if ($load !== 'STARTUP' && $load !== 'POSTWORLD') {
            refuse('Invalid Plugin load order');
        }
        return [
            'name' => str_replace(' ', '_', $map['name']),
            'version' => (string) $map['version'],
            'main' => $map['main'],
            'api' => $api,
            'author' => $map['author'] ?? '',
            'website' => $map['website'] ?? '',
            'load' => $load,
            'srcNamespacePrefix' => (string) ($map['src-namespace-prefix'] ?? ''),
        ];
    }

    if ($argc !== 2 && $argc !== 3) {
        fwrite(STDERR, "usage: php pmloader.php ARCHIVE.phar [SERVER_API]\n");
        exit(2);
    }
    $serverApi = baseVersion($argv[2] ?? '5.0.0');
    if ($serverApi === null) {
        fwrite(STDERR, "SERVER_API must be major.minor.patch\n");
        exit(2);
    }
    $archive = realpath($argv[1]);
    if ($archive === false || !is_file($archive) || !str_ends_with($archive, '.phar')) {
        refuse("$argv[1] is not a .phar file");
    }
    try {
        $phar = new \Phar($archive);
    } catch (\Throwable $e) {
        refuse($e->getMessage());
    }
    if (!isset($phar['plugin.yml'])) {
        refuse('the archive holds no plugin.yml');
    }
    $description = readDescription($phar['plugin.yml']->getContent(), $serverApi);
    define('PMLOADER_API_MAJOR', $serverApi[0]);
}

namespace pocketmine\plugin {
    final class PluginLogger
    {
        /** @var list<array{string, string}> */
        public static array $log = [];
        public static string $step = '';

        public function info(string $message) : void
        {
            self::$log[] = [self::$step, $message];
        }
    }

    if (\PMLOADER_API_MAJOR >= 4) {
        // The constructor loads the plugin; the manager enables and disables it.
        abstract class PluginBase
        {
            private ?PluginLogger $logger = null;

            public function __construct()
            {
                $this->onLoad();
            }

            protected function onLoad() : void {}

            protected function onEnable() : void {}

            protected function onDisable() : void {}

            final public function onEnableStateChange(bool $enabled) : void
            {
                if ($enabled) {
                    $this->onEnable();
                } else {
                    $this->onDisable();
                }
            }

            public function getLogger() : PluginLogger
            {
                return $this->logger ??= new PluginLogger();
            }
        }
    } else {
        // The manager calls onLoad after construction and the rest through setEnabled.
        abstract class PluginBase
        {
            private ?PluginLogger $logger = null;

            public function onLoad() {}

            public function onEnable() {}

            public function onDisable() {}

            final public function setEnabled(bool $enabled = true)
            {
                if ($enabled) {
                    $this->onEnable();
                } else {
                    $this->onDisable();
                }
            }

            public function getLogger() : PluginLogger
            {
                return $this->logger ??= new PluginLogger();
            }
        }
    }
}

namespace {
    use pocketmine\plugin\PluginBase;
    use pocketmine\plugin\PluginLogger;

    // The plugin's own class loader: PSR-4 from src/, by namespace.
    $source = 'phar://' . str_replace(DIRECTORY_SEPARATOR, '/', $archive) . '/src/';
    $prefix = $description['srcNamespacePrefix'];
    spl_autoload_register(static function (string $class) use ($source, $prefix) : void {
        if ($prefix !== '' && !str_starts_with($class, $prefix . '\\')) {
            return;
        }
        $relative = ltrim(substr($class, strlen($prefix)), '\\');
        $file = $source . str_replace('\\', '/', $relative) . '.php';
        if (file_exists($file)) {
            require $file;
        }
    });

    $main = $description['main'];
    if (!class_exists($main, true)) {
        refuse("Main class $main not found");
    }
    if (!is_a($main, PluginBase::class, true)) {
        refuse("Main class $main does not extend " . PluginBase::class);
    }
    if ((new \ReflectionClass($main))->isAbstract()) {
        refuse("Main class $main is abstract");
    }

    PluginLogger::$step = 'onLoad';
    $plugin = new $main();
    if (PMLOADER_API_MAJOR < 4) {
        $plugin->onLoad();
    }
    PluginLogger::$step = 'onEnable';
    PMLOADER_API_MAJOR >= 4 ? $plugin->onEnableStateChange(true) : $plugin->setEnabled(true);
    PluginLogger::$step = 'onDisable';
    PMLOADER_API_MAJOR >= 4 ? $plugin->onEnableStateChange(false) : $plugin->setEnabled(false);

    unset($description['srcNamespacePrefix']);
    echo json_encode($description + ['log' => PluginLogger::$log],
        JSON_THROW_ON_ERROR | JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES), "\n";
}
